/*
 * Finds the feeds an HTML page advertises. It scans each <link> tag with a regular expression and
 * reads the tag's attributes into a map keyed by lower-cased name. It keeps the links that
 * namesAFeed accepts, resolved against the page's address.
 */
#include "feeds/PageFeedLinks.h"

#include "feeds/FeedText.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The attributes of one tag, names lower-cased, values with their character references decoded.
QHash<QString, QString> attributesOf(const QString& tag)
{
    // An attribute value is double-quoted, single-quoted or bare, and only one of captures 2, 3
    // and 4 takes part in any match, so joining all three gives the value. A bare value ends at
    // white space, a quote or '>'.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> attributes;
    for (const QRegularExpressionMatch& m : attribute.globalMatch(tag)) {
        const QString value = m.captured(2) + m.captured(3) + m.captured(4);
        // A repeated attribute replaces the earlier one, so the last one in the tag wins.
        attributes.insert(m.captured(1).toLower(), FeedText::htmlSummary(value));
    }
    return attributes;
}

bool namesAFeed(const QHash<QString, QString>& link)
{
    // rel is a space-separated list and is matched token by token, so rel="Alternate home" names a
    // feed too.
    const QStringList rel = link.value(QStringLiteral("rel")).toLower().split(u' ', Qt::SkipEmptyParts);
    const QString type = link.value(QStringLiteral("type")).trimmed().toLower();
    return rel.contains(u"alternate") && (type == u"application/rss+xml" || type == u"application/atom+xml")
        && !link.value(QStringLiteral("href")).isEmpty();
}

} // namespace

QStringList pageFeedLinks(const QByteArray& utf8Page, const QUrl& address)
{
    // The \b keeps tags such as <links> from matching.
    static const QRegularExpression linkTag(QStringLiteral(R"(<link\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList feeds;
    for (const QRegularExpressionMatch& m : linkTag.globalMatch(QString::fromUtf8(utf8Page))) {
        const QHash<QString, QString> link = attributesOf(m.captured());
        if (namesAFeed(link))
            feeds += address.resolved(QUrl(link.value(QStringLiteral("href")))).toString();
    }
    return feeds;
}
