#include "feeds/FeedParser.h"

#include "feeds/FeedFormats.h"
#include "feeds/HtmlEntities.h"
#include "feeds/PageFeedLinks.h"
#include "core/XmlDocument.h"

#include <algorithm>
#include <utility>

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The reference "&name;" at i, as a numeric reference when name is an HTML one that XML lacks;
// empty when it is none.
QByteArray numericFor(const QByteArray& text, qsizetype i)
{
    constexpr qsizetype LongestName = 32;
    qsizetype end = i + 1;
    while (end < text.size() && end - i <= LongestName && isNameChar(text[end]))
        ++end;
    if (end == i + 1 || end >= text.size() || text[end] != ';')
        return QByteArray();
    const QByteArray name = text.sliced(i + 1, end - i - 1);
    static const QByteArrayList xmlNames{"amp", "lt", "gt", "quot", "apos"};
    const char32_t code = xmlNames.contains(name) ? 0 : htmlEntity(QString::fromLatin1(name));
    return code == 0 ? QByteArray() : "&#" + QByteArray::number(uint(code)) + ';';
}

// The end of the CDATA section or comment that starts at i, or i when none does.
qsizetype endOfUnparsed(const QByteArray& text, qsizetype i)
{
    if (text[i] != '<')
        return i;
    for (const auto& [open, close] : {std::pair("<![CDATA[", "]]>"), std::pair("<!--", "-->")}) {
        if (QByteArrayView(text).sliced(i).startsWith(open)) {
            const qsizetype end = text.indexOf(close, i);
            return end < 0 ? text.size() : end + qsizetype(qstrlen(close));
        }
    }
    return i;
}

// Old feeds use HTML's named references (&eacute;, &nbsp;) and count on a DTD to define them. We
// read no DTD: the names become numeric references instead, outside CDATA sections and comments.
QByteArray withHtmlEntities(const QByteArray& utf8)
{
    if (!utf8.contains('&'))
        return utf8;
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size();) {
        if (const qsizetype end = endOfUnparsed(utf8, i); end != i) {
            out += QByteArrayView(utf8).sliced(i, end - i);
            i = end;
        } else if (const QByteArray numeric = utf8[i] == '&' ? numericFor(utf8, i) : QByteArray(); !numeric.isEmpty()) {
            out += numeric;
            i = utf8.indexOf(';', i) + 1;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

} // namespace

FeedResult parseFeed(const QByteArray& bytes, const QString& httpCharset, const QUrl& address, FeedDiagnosis* diagnosis)
{
    FeedDiagnosis unused;
    FeedDiagnosis& found = diagnosis ? *diagnosis : unused;
    QByteArray utf8 = withHtmlEntities(xmlBytesToUtf8(bytes, httpCharset, found.encoding));
    // No XML text holds a NUL, and the parser would read one as the end of the document.
    utf8.removeIf([](char c) { return c == '\0'; });
    // White space between elements is kept: in mixed content it separates words.
    constexpr auto Keep = XmlDocument::Whitespace::Keep;
    XmlDocument document;
    XmlDocument::ParseError error;
    if (!document.loadUtf8(utf8, Keep, &error)) {
        const auto [line, column] = XmlDocument::lineAndColumn(utf8, error.offset);
        found.parseError = FeedDiagnosis::Position{line, column};
        found.parseErrorReason = error.description;
        found.recovered = document.recoverUtf8(utf8, Keep);
    }
    const FeedFormat format = formatOf(document);
    found.format = formatName(document, format);
    if (format == FeedFormat::None)
        found.pageFeeds = pageFeedLinks(utf8, address);
    FeedResult result;
    result.items = readItems(document, format, address);
    if (!result.items.empty())
        result.outcome = FeedResult::Outcome::Items;
    return result;
}
