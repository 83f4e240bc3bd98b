#include "feeds/AtomEntry.h"

#include "feeds/FeedText.h"
#include "core/XmlDocument.h"
#include "feeds/XmlNames.h"

namespace {

constexpr QStringView AtomNs = u"http://www.w3.org/2005/Atom";
constexpr QStringView XhtmlNs = u"http://www.w3.org/1999/xhtml";

enum class TextType { Text, Html, Xhtml };

TextType typeOf(pugi::xml_node construct)
{
    const QString type = QString::fromUtf8(construct.attribute("type").value()).trimmed().toLower();
    if (type == u"html" || type == u"text/html")
        return TextType::Html;
    if (type == u"xhtml" || type == u"application/xhtml+xml")
        return TextType::Xhtml;
    return TextType::Text;
}

// The text of a construct: for xhtml, the content of its div.
QString rawText(pugi::xml_node construct, TextType type)
{
    if (type == TextType::Xhtml) {
        for (pugi::xml_node child : construct.children()) {
            if (XmlNames::is(child, XhtmlNs, u"div"))
                return XmlElement(child).text();
        }
    }
    return XmlElement(construct).text();
}

QString summaryText(pugi::xml_node construct)
{
    const TextType type = typeOf(construct);
    const QString text = rawText(construct, type);
    return type == TextType::Html ? FeedText::htmlSummary(text) : FeedText::plainSummary(text);
}

QString titleText(pugi::xml_node construct)
{
    return FeedText::title(summaryText(construct));
}

bool isAlternate(pugi::xml_node link)
{
    const pugi::xml_attribute rel = link.attribute("rel");
    return !rel || QString::fromUtf8(rel.value()).trimmed() == u"alternate";
}

bool isHtml(pugi::xml_node link)
{
    return QString::fromUtf8(link.attribute("type").value()).trimmed().toLower() == u"text/html";
}

// The alternate link: the first one of type text/html, else the first.
pugi::xml_node alternateLink(pugi::xml_node entry)
{
    pugi::xml_node first;
    for (pugi::xml_node child : entry.children()) {
        if (!XmlNames::is(child, AtomNs, u"link") || !isAlternate(child))
            continue;
        if (isHtml(child))
            return child;
        if (!first)
            first = child;
    }
    return first;
}

pugi::xml_node atomChild(pugi::xml_node entry, QStringView name)
{
    for (pugi::xml_node child : entry.children()) {
        if (XmlNames::is(child, AtomNs, name))
            return child;
    }
    return pugi::xml_node();
}

} // namespace

bool isAtomFeed(pugi::xml_node element)
{
    return XmlNames::is(element, AtomNs, u"feed");
}

bool isAtomEntry(pugi::xml_node element)
{
    return XmlNames::is(element, AtomNs, u"entry");
}

FeedItem readAtomEntry(pugi::xml_node entry, const QUrl& address)
{
    FeedItem item;
    if (const pugi::xml_node title = atomChild(entry, u"title"))
        item.title = titleText(title);
    pugi::xml_node summary = atomChild(entry, u"summary");
    if (!summary)
        summary = atomChild(entry, u"content");
    if (summary)
        item.description = summaryText(summary);
    if (const pugi::xml_node link = alternateLink(entry)) {
        item.hasLink = true;
        const QUrl base = XmlNames::baseOf(link, address);
        item.link = XmlNames::resolvedLink(QString::fromUtf8(link.attribute("href").value()), base);
    }
    return item;
}
