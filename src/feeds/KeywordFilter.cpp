#include "feeds/KeywordFilter.h"

namespace {

QStringList foldedPhrases(const QStringList& phrases)
{
    QStringList folded;
    for (const QString& phrase : phrases) {
        const QString text = KeywordFilter::folded(phrase);
        if (!text.isEmpty())
            folded << text;
    }
    return folded;
}

bool containsAny(const QString& folded, const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        if (folded.contains(phrase))
            return true;
    return false;
}

} // namespace

KeywordFilter::KeywordFilter(const KeywordLists& lists) : m_hide(foldedPhrases(lists.hide)), m_only(foldedPhrases(lists.only))
{
}

// Case folding can undo a composition (and NFKC a folding), so the text is composed again after it.
QString KeywordFilter::folded(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

bool KeywordFilter::shows(const FeedItem& item) const
{
    if (isEmpty())
        return true;
    // Title and summary as one text, apart by a line break that no folded phrase contains.
    const QString text = folded(item.title) + u'\n' + folded(item.description);
    if (containsAny(text, m_hide))
        return false;
    return m_only.isEmpty() || containsAny(text, m_only);
}
