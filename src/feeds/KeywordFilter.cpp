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

// Whether a script puts spaces between words; a phrase in the others matches anywhere in the text.
// Korean is written with spaces, but its particles join the word before them ("서울에서"), so it
// matches inside words too.
bool writtenWithSpaces(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
    case QChar::Script_Yi:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
    case QChar::Script_Tibetan:
    case QChar::Script_Javanese:
    case QChar::Script_Balinese:
        return false;
    default:
        return true;
    }
}

// A letter, digit or mark of a script that puts spaces between words.
bool isSpacedWordCharacter(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    const bool word = QChar::isLetterOrNumber(c) || category == QChar::Mark_NonSpacing
        || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
    return word && writtenWithSpaces(QChar::script(c));
}

char32_t codePointBefore(const QString& text, qsizetype end)
{
    if (end <= 0)
        return 0;
    const QChar last = text[end - 1];
    if (last.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[end - 2], last);
    return last.unicode();
}

char32_t codePointAt(const QString& text, qsizetype position)
{
    if (position >= text.size())
        return 0;
    const QChar first = text[position];
    if (first.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[position + 1]);
    return first.unicode();
}

// Where a phrase ends in a word character of a spaced script, the text must not go on with another
// one: "ai" is not found in "rain" or "said", but in "AI's" and "(AI)"; "世界杯" is found inside text.
bool containsWhole(const QString& text, const QString& phrase)
{
    const bool wordStart = isSpacedWordCharacter(codePointAt(phrase, 0));
    const bool wordEnd = isSpacedWordCharacter(codePointBefore(phrase, phrase.size()));
    for (qsizetype at = text.indexOf(phrase); at >= 0; at = text.indexOf(phrase, at + 1)) {
        const qsizetype end = at + phrase.size();
        if ((!wordStart || !isSpacedWordCharacter(codePointBefore(text, at)))
            && (!wordEnd || !isSpacedWordCharacter(codePointAt(text, end))))
            return true;
    }
    return false;
}

bool containsAny(const QString& folded, const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        if (containsWhole(folded, phrase))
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
