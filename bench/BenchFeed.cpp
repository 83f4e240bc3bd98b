#include "BenchFeed.h"

#include <QStringBuilder> // the + of byte arrays under QT_USE_QSTRINGBUILDER

namespace {

QByteArray title(int i)
{
    const QByteArray text = "Markets steady as regional talks resume after week of delays, officials say (" +
        QByteArray::number(i) + ")";
    // Padding with '.' and truncating gives exactly 80 bytes, whatever the number of digits in i.
    return text.leftJustified(80, '.', true);
}

QByteArray description(int i)
{
    const QByteArray n = QByteArray::number(i);
    // The HTML sits in CDATA, so the tags and &amp; reach the reader unescaped in the XML.
    return "<![CDATA[<p><img src=\"http://127.0.0.1/img/" + n +
        ".jpg\" width=\"120\" height=\"80\" alt=\"\"/></p>"
        "<p>Negotiators met again on <b>Tuesday</b> in a bid to settle the dispute, according to "
        "<a href=\"http://127.0.0.1/story/" + n +
        "\">people familiar with the matter</a>. The talks, which stalled last week, are expected to "
        "run into the weekend &amp; beyond.</p><p>Analysts said the outcome would shape prices for "
        "months; several firms have already revised forecasts. Item " + n + ".</p>]]>";
}

} // namespace

QByteArray benchFeed(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        items += "<item><title>" + title(i) + "</title><link>http://127.0.0.1/story/" + n +
            "</link><description>" + description(i) + "</description><pubDate>Sun, 13 Dec 2026 08:00:00 "
            "GMT</pubDate></item>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Bench</title>"
           "<link>http://127.0.0.1/</link><description>Bench feed</description>\n" +
        items + "</channel></rss>\n";
}
