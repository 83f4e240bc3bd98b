#include "feeds/FeedFormats.h"

#include "feeds/AtomEntry.h"
#include "feeds/FeedDates.h"
#include "feeds/FeedText.h"
#include "core/XmlDocument.h"
#include "feeds/XmlNames.h"

#include <QCoreApplication>
#include <cstdint>

namespace {

constexpr QStringView RdfNs = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr QStringView Rss10Ns = u"http://purl.org/rss/1.0/";
constexpr QStringView Rss090Ns = u"http://my.netscape.com/rdf/simple/0.9/";
constexpr QStringView ContentNs = u"http://purl.org/rss/1.0/modules/content/";
constexpr QStringView DcNs = u"http://purl.org/dc/elements/1.1/";
constexpr QStringView MediaNs = u"http://search.yahoo.com/mrss/";
constexpr QStringView ItunesNs = u"http://www.itunes.com/dtds/podcast-1.0.dtd";
constexpr QStringView XhtmlNs = u"http://www.w3.org/1999/xhtml";

bool isRdfItem(pugi::xml_node node)
{
    return XmlNames::is(node, Rss10Ns, u"item") || XmlNames::is(node, Rss090Ns, u"item");
}

// An element of another vocabulary that stands in for a missing title or description; an empty
// namespace means an unprefixed element of the item's own.
struct StandIn {
    QStringView ns;
    QStringView name;
};
// In the order they are preferred.
constexpr StandIn TitleStandIns[] = {{DcNs, u"title"}, {MediaNs, u"title"}};
constexpr StandIn SummaryStandIns[] = {{DcNs, u"description"}, {ItunesNs, u"summary"}, {MediaNs, u"description"},
                                       {ContentNs, u"encoded"},  {XhtmlNs, u"body"},     {{}, u"body"},
                                       {{}, u"fullitem"}};

// The best stand-in of a list seen so far: its rank in the list, and the element.
struct BestStandIn {
    size_t rank = SIZE_MAX;
    XmlElement element;

    template <size_t N>
    void consider(const StandIn (&standIns)[N], const XmlElement& child, const QString& ownName, const QString& ns,
                  const QString& localName)
    {
        for (size_t i = 0; i < N && i < rank; ++i) {
            const bool match = standIns[i].ns.isEmpty() ? ownName == standIns[i].name
                                                        : ns == standIns[i].ns && localName == standIns[i].name;
            if (match) {
                rank = i;
                element = child;
                return;
            }
        }
    }
};

// The name of one of the item's own elements in lower case ("title"), or empty for an element of
// another vocabulary. Unprefixed names count in any letter case; prefixed ones when the prefix
// stands for the item's own namespace (RSS 1.0 or 0.90 bound to a prefix, "rss:title").
QString ownName(const XmlElement& child, const QString& itemNs)
{
    const QString name = child.nodeName();
    if (!name.contains(u':'))
        return name.toLower();
    return !itemNs.isEmpty() && XmlNames::namespaceOf(child.node()) == itemNs ? XmlNames::localName(child.node()).toLower()
                                                                               : QString();
}

// Written as elements (XHTML inside RSS), a text is read from its markup, so that the words of
// neighbouring elements stay apart and blocks make lines; written as text, it may be escaped HTML.
QString titleOf(const XmlElement& element)
{
    return XmlNames::hasElementChild(element.node()) ? FeedText::htmlTitle(element.innerXml()) : FeedText::feedTitle(element.text());
}

QString summaryOf(const XmlElement& element)
{
    return XmlNames::hasElementChild(element.node()) ? FeedText::htmlSummary(element.innerXml()) : FeedText::summary(element.text());
}

// A guid is the item's address unless it says isPermaLink="false", and then only when it is an
// absolute web address: a relative one is an identifier, not a path on the feed's site.
QString permalinkOf(const XmlElement& guid)
{
    if (guid.attribute(QStringLiteral("isPermaLink")).value_or(QStringLiteral("true")).trimmed().toLower() != u"true")
        return QString();
    return XmlNames::resolvedLink(guid.text(), QUrl());
}

// Only the item's own title, link and description count, in any letter case; a later duplicate
// wins. Another vocabulary's elements ("dc:title", "content:encoded") stand in for a title or
// description that is missing or blank, and a permalink guid for a missing or blank link. The date
// is the pubDate, else the dc:date.
FeedItem readItem(const XmlElement& item, const QUrl& address)
{
    const QString itemNs = XmlNames::namespaceOf(item.node());
    XmlElement title;
    XmlElement link;
    XmlElement description;
    XmlElement guid;
    XmlElement pubDate;
    XmlElement dcDate;
    BestStandIn titleStandIn;
    BestStandIn summaryStandIn;
    for (const XmlElement& child : item.childNodes()) {
        if (child.node().type() != pugi::node_element)
            continue;
        const QString name = ownName(child, itemNs);
        if (name == u"title") {
            title = child;
        } else if (name == u"link") {
            link = child;
        } else if (name == u"description") {
            description = child;
        } else if (name == u"guid") {
            guid = child;
        } else if (name == u"pubdate") {
            pubDate = child;
        } else {
            const bool prefixed = name.isEmpty();
            const QString ns = prefixed ? XmlNames::namespaceOf(child.node()) : QString();
            const QString local = prefixed ? XmlNames::localName(child.node()) : QString();
            titleStandIn.consider(TitleStandIns, child, name, ns, local);
            summaryStandIn.consider(SummaryStandIns, child, name, ns, local);
            if (ns == DcNs && local == u"date")
                dcDate = child;
        }
    }
    FeedItem read;
    read.title = title ? titleOf(title) : QString();
    if (read.title.isEmpty() && titleStandIn.element)
        read.title = titleOf(titleStandIn.element);
    read.description = description ? summaryOf(description) : QString();
    if (read.description.isEmpty() && summaryStandIn.element)
        read.description = summaryOf(summaryStandIn.element);
    const QUrl base = XmlNames::baseOf(item.node(), address);
    read.hasLink = bool(link);
    read.link = link ? XmlNames::resolvedLink(link.text(), base) : QString();
    if (FeedText::link(link.text()).isEmpty() && guid) {
        read.link = permalinkOf(guid);
        read.hasLink = read.hasLink || !read.link.isEmpty();
    }
    read.guid = guid.text().trimmed();
    read.date = feedDate(pubDate.text());
    if (!read.date.isValid())
        read.date = feedDate(dcDate.text());
    return read;
}

std::vector<XmlElement> itemElements(const XmlDocument& document, FeedFormat format)
{
    if (format == FeedFormat::Rss)
        return document.elementsByTag(QStringLiteral("rss/channel/item"));
    std::vector<XmlElement> items;
    for (pugi::xml_node child : document.documentElement().node().children()) {
        const bool wanted = format == FeedFormat::Rdf ? isRdfItem(child) : isAtomEntry(child);
        if (wanted)
            items.emplace_back(child);
    }
    return items;
}

} // namespace

// Anything that is not RDF or Atom is read as RSS was always read: "rss/channel/item" anywhere.
FeedFormat formatOf(const XmlDocument& document)
{
    const pugi::xml_node root = document.documentElement().node();
    if (XmlNames::is(root, RdfNs, u"RDF"))
        return FeedFormat::Rdf;
    if (isAtomFeed(root))
        return FeedFormat::Atom;
    const bool rss = XmlNames::localName(root) == u"rss" || !document.elementsByTag(QStringLiteral("rss/channel/item")).empty();
    return rss ? FeedFormat::Rss : FeedFormat::None;
}

QString formatName(const XmlDocument& document, FeedFormat format)
{
    switch (format) {
    case FeedFormat::Rss: {
        const XmlElement root = document.documentElement();
        const QString version = root.attribute(QStringLiteral("version")).value_or(QString());
        return QStringLiteral("RSS %1").arg(
            version.isEmpty() ? QCoreApplication::translate("FeedFormats", "(无版本号)") : version);
    }
    case FeedFormat::Rdf:
        return QStringLiteral("RSS 1.0 (RDF)");
    case FeedFormat::Atom:
        return atomVersionName(document.documentElement().node());
    case FeedFormat::None:
        break;
    }
    return QString();
}

std::vector<FeedItem> readItems(const XmlDocument& document, FeedFormat format, const QUrl& address)
{
    std::vector<FeedItem> items;
    for (const XmlElement& element : itemElements(document, format)) {
        items.push_back(format == FeedFormat::Atom ? readAtomEntry(element.node(), address)
                                                   : readItem(element, address));
    }
    return items;
}
