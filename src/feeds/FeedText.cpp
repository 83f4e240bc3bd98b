#include "feeds/FeedText.h"

#include "feeds/HtmlEntities.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <initializer_list>

// Our own small converter rather than QTextDocumentFragment::fromHtml: that one builds a whole text
// document per summary (about 15 ms for a 300-item feed, on the UI thread), warns about fonts on
// headings and leaves U+FFFC where pictures were.

namespace {

// C0 controls other than white space, DEL and the C1 controls: invisible or boxes on the screen, and
// (0x80..0x9F) usually Windows-1252 bytes decoded as Latin-1.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u < u'\t' || u > u'\r'; // tab, line feed, vertical tab, form feed, return are white space
    return char16_t(u - 0x7F) <= 0x9F - 0x7F;
}

QString withoutControls(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isControl(c))
            kept.append(c);
    }
    return kept;
}

// Collects the visible text: spaces collapsed, no spaces at line ends, at most one blank line in a row.
class TextBuilder {
public:
    explicit TextBuilder(qsizetype sizeHint) { m_text.reserve(sizeHint); }

    void character(QChar c)
    {
        if (!isControl(c))
            m_text.append(c);
    }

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

// What marks a title as HTML (see feedTitle): an end tag or a character reference.
bool titleLooksLikeHtml(const QString& text)
{
    if (!text.contains(u'&') && !text.contains(u"</"))
        return false;
    static const QRegularExpression markup(
        QStringLiteral(R"(</[A-Za-z][A-Za-z0-9:-]*\s*>|&(?:#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);)"));
    return markup.match(text).hasMatch();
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
    return htmlEntity(name);
}

bool isOneOf(QStringView name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        const QLatin1StringView latin(candidate);
        if (latin.size() == name.size() && name.compare(latin, Qt::CaseInsensitive) == 0)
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
        if (c.isSpace() && !isControl(c))
            m_out.space();
        else
            m_out.character(c);
        ++m_pos;
    }

    // At '<': a comment, a declaration or a tag is consumed; anything else is a plain '<'.
    void markup()
    {
        if (m_html.sliced(m_pos).startsWith(u"<![CDATA[")) { // XHTML written back: its CDATA is text
            const qsizetype start = m_pos + 9;
            const qsizetype end = m_html.indexOf(u"]]>", start);
            const qsizetype stop = end < 0 ? m_html.size() : end;
            for (m_pos = start; m_pos < stop;)
                text(m_html[m_pos]);
            m_pos = end < 0 ? stop : end + 3;
            return;
        }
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
        while (i < m_html.size() && (isAsciiAlnum(m_html[i]) || m_html[i] == u':' || m_html[i] == u'-'))
            ++i;
        const QStringView qualifiedName = m_html.sliced(nameStart, i - nameStart);
        const qsizetype end = tagEnd(i);
        if (end < 0)
            return text(u'<');
        m_pos = end + 1;
        if (!declaration)
            element(qualifiedName, closing, m_html[end - 1] == u'/');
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

    // name as written, with its prefix when it has one ("xhtml:p", "svg:title").
    void element(QStringView qualifiedName, bool closing, bool selfClosing)
    {
        const QStringView name = qualifiedName.sliced(qualifiedName.lastIndexOf(u':') + 1);
        if (isOneOf(name, {"br"})) {
            m_out.lineBreak();
        } else if (isOneOf(name, {"script", "style"})) {
            if (!closing && !selfClosing)
                skipContentOf(qualifiedName, true);
        } else if (isOneOf(name, {"title", "desc", "metadata"})) {
            // A page's title, and the labels inside a picture (SVG), are not shown in the page.
            if (!closing && !selfClosing)
                skipContentOf(qualifiedName, false);
        } else if (isBlock(name)) {
            m_out.blockEdge();
        } else if (closing && isOneOf(name, {"td", "th"})) {
            m_out.space();
        }
    }

    // Drops everything up to the element's end tag, which is then read as an ordinary tag. Without an
    // end tag, a script or style hides the rest, a title nothing (it was a word in angle brackets).
    void skipContentOf(QStringView name, bool toTheEndWhenUnclosed)
    {
        const QString endTag = name.toString().prepend(u"</");
        const qsizetype end = m_html.indexOf(endTag, m_pos, Qt::CaseInsensitive);
        if (end >= 0)
            m_pos = end;
        else if (toTheEndWhenUnclosed)
            m_pos = m_html.size();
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
        if (isControl(c))
            continue;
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
    return withoutControls(text).simplified();
}

QString htmlTitle(const QString& html)
{
    return title(HtmlText(html).convert());
}

QString feedTitle(const QString& text)
{
    return titleLooksLikeHtml(text) ? htmlTitle(text) : title(text);
}

QString summary(const QString& text)
{
    return looksLikeHtml(text) ? HtmlText(text).convert() : tidyPlainText(text);
}

QString htmlSummary(const QString& html)
{
    return HtmlText(html).convert();
}

QString plainSummary(const QString& text)
{
    return tidyPlainText(text);
}

QString link(const QString& text)
{
    return text.trimmed();
}

} // namespace FeedText
