#include "feeds/FeedFormats.h"

#include "feeds/AtomEntry.h"
#include "feeds/FeedText.h"
#include "core/XmlDocument.h"
#include "feeds/XmlNames.h"

#include <QCoreApplication>

namespace {

constexpr QStringView RdfNs = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr QStringView Rss10Ns = u"http://purl.org/rss/1.0/";
constexpr QStringView Rss090Ns = u"http://my.netscape.com/rdf/simple/0.9/";
constexpr QStringView ContentNs = u"http://purl.org/rss/1.0/modules/content/";

bool isRdfItem(pugi::xml_node node)
{
    return XmlNames::is(node, Rss10Ns, u"item") || XmlNames::is(node, Rss090Ns, u"item");
}

// Only the item's own title, link and description count, in any letter case; a later duplicate
// wins, and prefixed children ("dc:title", "media:description") are other elements, except
// content:encoded, which stands in for a missing description.
FeedItem readItem(const XmlElement& item, const QUrl& address)
{
    QString title;
    QString link;
    QString description;
    QString encoded;
    bool hasLink = false;
    bool hasDescription = false;
    for (const XmlElement& child : item.childNodes()) {
        const QString name = child.nodeName().toLower();
        if (name == u"title") {
            title = child.text();
        } else if (name == u"link") {
            link = child.text();
            hasLink = true;
        } else if (name == u"description") {
            description = child.text();
            hasDescription = true;
        } else if (XmlNames::is(child.node(), ContentNs, u"encoded")) {
            encoded = child.text();
        }
    }
    const QUrl base = XmlNames::baseOf(item.node(), address);
    return FeedItem{FeedText::title(title), XmlNames::resolvedLink(link, base), hasLink,
                    FeedText::summary(hasDescription ? description : encoded)};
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
        return QStringLiteral("RSS %1").arg(version.isEmpty() ? QCoreApplication::translate("FeedFormats", "(no version)") : version);
    }
    case FeedFormat::Rdf:
        return QStringLiteral("RSS 1.0 (RDF)");
    case FeedFormat::Atom:
        return QStringLiteral("Atom 1.0");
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
