#pragma once

#include "core/KeywordLists.h"
#include "feeds/FeedItem.h"

#include <QString>
#include <QStringList>

// Decides by keyword lists whether a headline is shown. A phrase matches when the title or the
// summary contains it, ignoring letter case, full-width and half-width forms, Unicode normalisation
// and how white space runs: "ＡＩ" matches "ai", a Chinese phrase matches as written. In scripts
// written with spaces (Latin, Greek, Cyrillic …) a phrase matches whole words only ("ai" is not in
// "rain"); in scripts without them (Chinese, Japanese, Thai …) inside text. A headline
// matching a hide phrase is left out; so is one matching none of the only phrases, when there are any.
class KeywordFilter {
public:
    explicit KeywordFilter(const KeywordLists& lists);

    bool isEmpty() const { return m_hide.isEmpty() && m_only.isEmpty(); }
    bool shows(const FeedItem& item) const;

    // The form texts and phrases are compared in: compatibility composition (NFKC, which makes
    // full-width letters and digits half-width and half-width kana full-width), case folding, and
    // one space for each run of white space.
    static QString folded(const QString& text);

private:
    QStringList m_hide;
    QStringList m_only;
};
