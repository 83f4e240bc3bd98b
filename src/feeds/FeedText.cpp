#include "feeds/FeedText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

// Our own small converter rather than QTextDocumentFragment::fromHtml: that one builds a whole text
// document per summary (about 15 ms for a 300-item feed, on the UI thread), warns about fonts on
// headings and leaves U+FFFC where pictures were.

namespace {

// Collects the visible text: spaces collapsed, no spaces at line ends, at most one blank line in a row.
class TextBuilder {
public:
    explicit TextBuilder(qsizetype sizeHint) { m_text.reserve(sizeHint); }

    void character(QChar c) { m_text.append(c); }

    void space()
    {
        if (!m_text.isEmpty() && m_text.back() != u' ' && m_text.back() != u'\n')
            m_text.append(u' ');
    }

    // A line break that always counts (<br>, a line break of plain text).
    void lineBreak()
    {
        dropTrailingSpace();
        if (m_text.isEmpty() || m_text.endsWith(u"\n\n"))
            return;
        m_text.append(u'\n');
    }

    // The edge of a block: starts a new line unless one has just begun.
    void blockEdge()
    {
        dropTrailingSpace();
        if (!m_text.isEmpty() && m_text.back() != u'\n')
            m_text.append(u'\n');
    }

    QString take() { return m_text.trimmed(); }

private:
    void dropTrailingSpace()
    {
        while (!m_text.isEmpty() && m_text.back() == u' ')
            m_text.chop(1);
    }

    QString m_text;
};

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// Something that only markup has: a tag, a comment or a character reference.
bool looksLikeHtml(const QString& text)
{
    static const QRegularExpression markup(
        QStringLiteral(R"(</?[A-Za-z][A-Za-z0-9]*(?:\s[^<>]*)?/?>|<!--|&(?:#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);)"));
    return markup.match(text).hasMatch();
}

// The named character references that feeds actually use: the Latin-1 block, typography, arrows
// and a few symbols.
const std::unordered_map<std::u16string_view, char16_t>& namedEntities()
{
    static const auto table = [] {
        // The HTML names of U+00A0 to U+00FF, in order.
        static constexpr std::array<std::u16string_view, 96> latin1 = {
            u"nbsp", u"iexcl", u"cent", u"pound", u"curren", u"yen", u"brvbar", u"sect", u"uml", u"copy",
            u"ordf", u"laquo", u"not", u"shy", u"reg", u"macr", u"deg", u"plusmn", u"sup2", u"sup3",
            u"acute", u"micro", u"para", u"middot", u"cedil", u"sup1", u"ordm", u"raquo", u"frac14",
            u"frac12", u"frac34", u"iquest", u"Agrave", u"Aacute", u"Acirc", u"Atilde", u"Auml", u"Aring",
            u"AElig", u"Ccedil", u"Egrave", u"Eacute", u"Ecirc", u"Euml", u"Igrave", u"Iacute", u"Icirc",
            u"Iuml", u"ETH", u"Ntilde", u"Ograve", u"Oacute", u"Ocirc", u"Otilde", u"Ouml", u"times",
            u"Oslash", u"Ugrave", u"Uacute", u"Ucirc", u"Uuml", u"Yacute", u"THORN", u"szlig", u"agrave",
            u"aacute", u"acirc", u"atilde", u"auml", u"aring", u"aelig", u"ccedil", u"egrave", u"eacute",
            u"ecirc", u"euml", u"igrave", u"iacute", u"icirc", u"iuml", u"eth", u"ntilde", u"ograve",
            u"oacute", u"ocirc", u"otilde", u"ouml", u"divide", u"oslash", u"ugrave", u"uacute", u"ucirc",
            u"uuml", u"yacute", u"thorn", u"yuml"};
        std::unordered_map<std::u16string_view, char16_t> map = {
            {u"quot", 0x22}, {u"amp", 0x26}, {u"apos", 0x27}, {u"lt", 0x3C}, {u"gt", 0x3E},
            {u"OElig", 0x152}, {u"oelig", 0x153}, {u"Scaron", 0x160}, {u"scaron", 0x161},
            {u"Yuml", 0x178}, {u"fnof", 0x192}, {u"circ", 0x2C6}, {u"tilde", 0x2DC},
            {u"ensp", 0x2002}, {u"emsp", 0x2003}, {u"thinsp", 0x2009}, {u"zwnj", 0x200C},
            {u"zwj", 0x200D}, {u"lrm", 0x200E}, {u"rlm", 0x200F}, {u"ndash", 0x2013},
            {u"mdash", 0x2014}, {u"lsquo", 0x2018}, {u"rsquo", 0x2019}, {u"sbquo", 0x201A},
            {u"ldquo", 0x201C}, {u"rdquo", 0x201D}, {u"bdquo", 0x201E}, {u"dagger", 0x2020},
            {u"Dagger", 0x2021}, {u"bull", 0x2022}, {u"hellip", 0x2026}, {u"permil", 0x2030},
            {u"prime", 0x2032}, {u"Prime", 0x2033}, {u"lsaquo", 0x2039}, {u"rsaquo", 0x203A},
            {u"euro", 0x20AC}, {u"trade", 0x2122}, {u"larr", 0x2190}, {u"uarr", 0x2191},
            {u"rarr", 0x2192}, {u"darr", 0x2193}, {u"harr", 0x2194}, {u"minus", 0x2212},
        };
        for (size_t i = 0; i < latin1.size(); ++i)
            map.emplace(latin1[i], char16_t(0xA0 + i));
        return map;
    }();
    return table;
}

// Numeric references in 128..159 name the Windows-1252 characters, as browsers read them.
char32_t fromWindows1252(char32_t code)
{
    const char byte = char(code);
    QStringDecoder decoder("windows-1252");
    const QString decoded = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
    return decoded.size() == 1 ? decoded.front().unicode() : code;
}

// The character of a reference's body ("amp", "#233", "#xE9"), or 0 when it names none.
char32_t referencedCharacter(QStringView name)
{
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        bool ok = false;
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return 0;
        if (code == 0 || code > 0x10FFFF || QChar::isSurrogate(code))
            return QChar::ReplacementCharacter;
        return code >= 0x80 && code <= 0x9F ? fromWindows1252(code) : code;
    }
    const auto& table = namedEntities();
    const auto found = table.find(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), size_t(name.size())));
    return found == table.end() ? 0 : found->second;
}

bool isOneOf(QStringView name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name.compare(QLatin1StringView(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isBlock(QStringView name)
{
    return isOneOf(name, {"p", "div", "li", "ul", "ol", "dl", "dt", "dd", "h1", "h2", "h3", "h4", "h5", "h6",
                          "tr", "table", "blockquote", "pre", "section", "article", "header", "footer",
                          "aside", "nav", "figure", "figcaption", "hr", "address", "center", "main"});
}

// The text content of an HTML fragment, read in one pass.
class HtmlText {
public:
    explicit HtmlText(QStringView html) : m_html(html), m_out(html.size()) {}

    QString convert()
    {
        while (m_pos < m_html.size()) {
            const QChar c = m_html[m_pos];
            if (c == u'<')
                markup();
            else if (c == u'&')
                reference();
            else
                text(c);
        }
        return m_out.take();
    }

private:
    void text(QChar c)
    {
        if (c.isSpace())
            m_out.space();
        else
            m_out.character(c);
        ++m_pos;
    }

    // At '<': a comment, a declaration or a tag is consumed; anything else is a plain '<'.
    void markup()
    {
        if (m_html.sliced(m_pos).startsWith(u"<!--")) {
            const qsizetype end = m_html.indexOf(u"-->", m_pos + 4);
            m_pos = end < 0 ? m_html.size() : end + 3;
            return;
        }
        qsizetype i = m_pos + 1;
        const bool closing = i < m_html.size() && m_html[i] == u'/';
        if (closing)
            ++i;
        const qsizetype nameStart = i;
        const bool declaration = !closing && i < m_html.size() && (m_html[i] == u'!' || m_html[i] == u'?');
        if (!declaration && (i >= m_html.size() || !isAsciiLetter(m_html[i])))
            return text(u'<');
        while (i < m_html.size() && isAsciiAlnum(m_html[i]))
            ++i;
        const QStringView name = m_html.sliced(nameStart, i - nameStart);
        const qsizetype end = tagEnd(i);
        if (end < 0)
            return text(u'<');
        m_pos = end + 1;
        if (!declaration)
            element(name, closing, m_html[end - 1] == u'/');
    }

    // The '>' that ends the tag, skipping quoted attribute values; -1 when the tag never ends.
    qsizetype tagEnd(qsizetype i) const
    {
        QChar quote;
        QChar previous;
        for (; i < m_html.size(); ++i) {
            const QChar c = m_html[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if ((c == u'"' || c == u'\'') && previous == u'=') {
                quote = c;
            } else if (c == u'>') {
                return i;
            }
            if (!c.isSpace())
                previous = c;
        }
        return -1;
    }

    void element(QStringView name, bool closing, bool selfClosing)
    {
        if (isOneOf(name, {"br"})) {
            m_out.lineBreak();
        } else if (isOneOf(name, {"script", "style"})) {
            if (!closing && !selfClosing)
                skipContentOf(name);
        } else if (isBlock(name)) {
            m_out.blockEdge();
        } else if (closing && isOneOf(name, {"td", "th"})) {
            m_out.space();
        }
    }

    // Drops everything up to the element's end tag, which is then read as an ordinary tag.
    void skipContentOf(QStringView name)
    {
        const QString endTag = name.toString().prepend(u"</");
        const qsizetype end = m_html.indexOf(endTag, m_pos, Qt::CaseInsensitive);
        m_pos = end < 0 ? m_html.size() : end;
    }

    // At '&': a known reference becomes its character; anything else is a plain '&'.
    void reference()
    {
        constexpr qsizetype LongestName = 32;
        qsizetype i = m_pos + 1;
        while (i < m_html.size() && i - m_pos <= LongestName && (isAsciiAlnum(m_html[i]) || m_html[i] == u'#'))
            ++i;
        const char32_t code = i < m_html.size() && m_html[i] == u';'
            ? referencedCharacter(m_html.sliced(m_pos + 1, i - m_pos - 1))
            : 0;
        if (code == 0)
            return text(u'&');
        m_pos = i + 1;
        if (QChar::isSpace(code)) {
            m_out.space();
            return;
        }
        for (QChar c : QChar::fromUcs4(code))
            m_out.character(c);
    }

    QStringView m_html;
    qsizetype m_pos = 0;
    TextBuilder m_out;
};

QString tidyPlainText(const QString& text)
{
    TextBuilder out(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the '\n' that follows makes the break
        if (isLineEnd(c))
            out.lineBreak();
        else if (c.isSpace())
            out.space();
        else
            out.character(c);
    }
    return out.take();
}

} // namespace

namespace FeedText {

QString title(const QString& text)
{
    return text.simplified();
}

QString summary(const QString& text)
{
    return looksLikeHtml(text) ? HtmlText(text).convert() : tidyPlainText(text);
}

QString link(const QString& text)
{
    return text.trimmed();
}

} // namespace FeedText
