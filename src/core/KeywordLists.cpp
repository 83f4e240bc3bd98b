#include "core/KeywordLists.h"

#include "core/Settings.h"

QStringList keywordPhrases(const QString& text)
{
    QStringList phrases;
    for (const QString& line : text.split(u'\n')) {
        const QString phrase = line.trimmed();
        if (!phrase.isEmpty())
            phrases << phrase;
    }
    return phrases;
}

QString keywordText(const QStringList& phrases) { return phrases.join(u'\n'); }

KeywordLists globalKeywordLists(const SettingsRecord& s)
{
    return {keywordPhrases(s.mfHideWords), keywordPhrases(s.mfOnlyWords)};
}
