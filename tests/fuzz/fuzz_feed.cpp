// Feeds arbitrary bytes through the feed reader (every format it knows), as an HTTP body with a
// charset from a feed address, to the texts the bar and the popup show. Nothing may crash or read out of bounds, and every item must keep the
// reader's promises: a title on one trimmed line, a tidy summary, a link that is empty or an
// absolute http/https address.
#include "feeds/FeedParser.h"

#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Charsets a server may name in its Content-Type, the last one unknown to any decoder.
constexpr const char* HttpCharsets[] = {"",       "utf-8",      "utf-16",       "gb2312", "gbk",
                                        "gb18030", "big5",      "shift_jis",    "euc-kr", "iso-8859-1",
                                        "windows-1252", "koi8-r", "x-no-such-charset"};

void require(bool promise, const char* what, const QString& text)
{
    if (promise)
        return;
    std::fprintf(stderr, "broken promise: %s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

bool isOneTrimmedLine(const QString& text)
{
    return text == text.simplified();
}

// Only spaces and line breaks, never two spaces, a space at a line's end or start, or more than one
// blank line in a row; no white space at either end.
bool isTidy(const QString& text)
{
    for (QChar c : text) {
        if (c.isSpace() && c != u' ' && c != u'\n')
            return false;
    }
    return text == text.trimmed() && !text.contains(u"  ") && !text.contains(u" \n") && !text.contains(u"\n ")
        && !text.contains(u"\n\n\n");
}

bool isEmptyOrWebAddress(const QString& link)
{
    if (link.isEmpty())
        return true;
    const QUrl url(link);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

// The last byte chooses the HTTP charset, so the seeds stay plain feed documents.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* charset = HttpCharsets[data[size - 1] % std::size(HttpCharsets)];
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size - 1));
    static const QUrl address(QStringLiteral("http://feed.example/news/rss.xml")); // for relative links
    const FeedResult result = parseFeed(body, QString::fromLatin1(charset), address);

    require(result.outcome != FeedResult::Outcome::NoAddress, "a document read as no address", QString());
    require((result.outcome == FeedResult::Outcome::Items) == !result.items.empty(), "items and outcome disagree",
            QString());
    for (const FeedItem& item : result.items) {
        require(isOneTrimmedLine(item.title), "title on one trimmed line", item.title);
        require(isTidy(item.description), "tidy summary", item.description);
        require(isEmptyOrWebAddress(item.link), "link empty or absolute http/https", item.link);
    }
    return 0;
}
