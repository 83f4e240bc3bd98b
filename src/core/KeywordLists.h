#pragma once

#include <QString>
#include <QStringList>

struct SettingsRecord;

// The two keyword lists that choose headlines: a headline containing a phrase of hide is left out;
// when only is not empty, so is a headline containing none of its phrases. Hide wins.
struct KeywordLists {
    QStringList hide;
    QStringList only;

    bool isEmpty() const { return hide.isEmpty() && only.isEmpty(); }
    bool operator==(const KeywordLists&) const = default;
};

// The captions of the two lists wherever they are edited, in the user's language.
QString hideListCaption();
QString onlyListCaption();
// How a phrase matches, with an example of each rule: the lists' tooltip.
QString keywordMatchHelp();

// The phrases of a stored list, which holds one a line: trimmed, blank lines dropped.
QStringList keywordPhrases(const QString& text);
// The stored form of phrases: one a line.
QString keywordText(const QStringList& phrases);

// The global lists of the settings (hideWords, onlyWords).
KeywordLists globalKeywordLists(const SettingsRecord& s);
