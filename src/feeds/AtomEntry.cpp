#include "feeds/AtomEntry.h"

#include "feeds/FeedDates.h"
#include "feeds/FeedText.h"
#include "core/XmlDocument.h"
#include "feeds/XmlNames.h"

#include <optional>

namespace {

constexpr QStringView AtomNs = u"http://www.w3.org/2005/Atom";
constexpr QStringView Atom03Ns = u"http://purl.org/atom/ns#";

// What a text construct's type says it holds. Atom 1.0 writes "text", "html" or "xhtml" or a media
// type; Atom 0.3 always a media type, "text/plain" by default.
enum class TextKind { Plain, Html, Markup, Binary };

QString attributeOf(pugi::xml_node element, const char* name)
{
    return QString::fromUtf8(element.attribute(name).value()).trimmed().toLower();
}

TextKind kindOf(const QString& type)
{
    if (type.isEmpty() || type == u"text" || type.startsWith(u"text/plain"))
        return TextKind::Plain;
    if (type == u"html" || type.startsWith(u"text/html"))
        return TextKind::Html;
    if (type == u"xhtml" || type.endsWith(u"+xml") || type.endsWith(u"/xml"))
        return TextKind::Markup;
    if (type.startsWith(u"text/"))
        return TextKind::Plain;
    return TextKind::Binary; // base64 of a picture, a sound ...: nothing to show as text
}

struct ConstructText {
    QString content;
    bool html = false;
};

// The text of a construct and whether it is HTML, or nothing when it holds no text to show.
// Markup written as elements (xhtml, or Atom 0.3's default mode "xml") is read as HTML from the
// markup itself, so that the space between two elements still separates their words.
std::optional<ConstructText> constructText(pugi::xml_node construct)
{
    const TextKind kind = kindOf(attributeOf(construct, "type"));
    if (kind == TextKind::Binary)
        return std::nullopt;
    const XmlElement element(construct);
    const QString mode = attributeOf(construct, "mode"); // Atom 0.3: "xml", "escaped" or "base64"
    if (mode == u"base64") {
        const QByteArray decoded = QByteArray::fromBase64(element.text().toLatin1());
        return ConstructText{QString::fromUtf8(decoded), kind != TextKind::Plain};
    }
    if (XmlNames::hasElementChild(construct))
        return ConstructText{element.innerXml(), true};
    return ConstructText{element.text(), kind == TextKind::Html || (kind == TextKind::Markup && mode == u"escaped")};
}

QString summaryText(pugi::xml_node construct)
{
    const std::optional<ConstructText> text = constructText(construct);
    if (!text)
        return QString();
    return text->html ? FeedText::htmlSummary(text->content) : FeedText::plainSummary(text->content);
}

QString titleText(pugi::xml_node construct)
{
    const std::optional<ConstructText> text = constructText(construct);
    if (!text)
        return QString();
    return text->html ? FeedText::htmlTitle(text->content) : FeedText::title(text->content);
}

bool isAlternate(pugi::xml_node link)
{
    const pugi::xml_attribute rel = link.attribute("rel");
    return !rel || QString::fromUtf8(rel.value()).trimmed() == u"alternate";
}

bool isHtml(pugi::xml_node link)
{
    return attributeOf(link, "type") == u"text/html";
}

// The alternate link: the first one of type text/html, else the first.
pugi::xml_node alternateLink(pugi::xml_node entry, QStringView ns)
{
    pugi::xml_node first;
    for (pugi::xml_node child : entry.children()) {
        if (!XmlNames::is(child, ns, u"link") || !isAlternate(child))
            continue;
        if (isHtml(child))
            return child;
        if (!first)
            first = child;
    }
    return first;
}

pugi::xml_node atomChild(pugi::xml_node entry, QStringView ns, QStringView name)
{
    for (pugi::xml_node child : entry.children()) {
        if (XmlNames::is(child, ns, name))
            return child;
    }
    return pugi::xml_node();
}

bool isAtom(pugi::xml_node element, QStringView name)
{
    return XmlNames::is(element, AtomNs, name) || XmlNames::is(element, Atom03Ns, name);
}

} // namespace

bool isAtomFeed(pugi::xml_node element)
{
    return isAtom(element, u"feed");
}

bool isAtomEntry(pugi::xml_node element)
{
    return isAtom(element, u"entry");
}

QString atomVersionName(pugi::xml_node feed)
{
    return XmlNames::namespaceOf(feed) == Atom03Ns ? QStringLiteral("Atom 0.3") : QStringLiteral("Atom 1.0");
}

FeedItem readAtomEntry(pugi::xml_node entry, const QUrl& address)
{
    const QString ns = XmlNames::namespaceOf(entry);
    FeedItem item;
    if (const pugi::xml_node title = atomChild(entry, ns, u"title"))
        item.title = titleText(title);
    for (const QStringView name : {u"summary", u"content"}) {
        if (const pugi::xml_node summary = atomChild(entry, ns, name); summary && item.description.isEmpty())
            item.description = summaryText(summary);
    }
    if (const pugi::xml_node link = alternateLink(entry, ns)) {
        item.hasLink = true;
        const QUrl base = XmlNames::baseOf(link, address);
        item.link = XmlNames::resolvedLink(QString::fromUtf8(link.attribute("href").value()), base);
    }
    item.guid = XmlElement(atomChild(entry, ns, u"id")).text().trimmed();
    // Atom 0.3 names the two dates modified and issued.
    for (const QStringView name : {u"updated", u"published", u"modified", u"issued"}) {
        if (!item.date.isValid())
            item.date = feedDate(XmlElement(atomChild(entry, ns, name)).text());
    }
    return item;
}
