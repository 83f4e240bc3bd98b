/*
 * The XML parser reports names as written, so prefixes, namespaces and xml:base are resolved by
 * hand here. Names are split at the first colon. namespaceOf walks up the element ancestors to the
 * nearest matching xmlns declaration. baseOf applies xml:base from the root down. resolvedLink
 * accepts only web addresses.
 */
#include "feeds/XmlNames.h"

#include "feeds/FeedText.h"

#include "core/WebAddress.h"

#include <vector>

namespace XmlNames {

namespace {

QString prefixOf(pugi::xml_node element)
{
    const QString name = QString::fromUtf8(element.name());
    const qsizetype colon = name.indexOf(u':');
    // Without a colon there is no prefix, and the default namespace applies.
    return colon < 0 ? QString() : name.first(colon);
}

} // namespace

QString localName(pugi::xml_node element)
{
    const QString name = QString::fromUtf8(element.name());
    // Without a colon, indexOf gives -1 and the whole name is kept; "atom:link" gives "link".
    return name.sliced(name.indexOf(u':') + 1);
}

QString namespaceOf(pugi::xml_node element)
{
    const QString prefix = prefixOf(element);
    const QByteArray declaration = prefix.isEmpty() ? QByteArray("xmlns") : "xmlns:" + prefix.toUtf8();
    // The nearest declaration wins, so an inner one shadows outer ones. The walk stops at the
    // document node, which is not an element.
    for (pugi::xml_node n = element; n.type() == pugi::node_element; n = n.parent()) {
        if (const pugi::xml_attribute uri = n.attribute(declaration.constData()))
            return QString::fromUtf8(uri.value());
    }
    // Empty when no ancestor declares the prefix, which includes an unprefixed name with no
    // default xmlns.
    return QString();
}

bool is(pugi::xml_node element, QStringView ns, QStringView name)
{
    return element.type() == pugi::node_element && localName(element) == name && namespaceOf(element) == ns;
}

bool hasElementChild(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

QUrl baseOf(pugi::xml_node element, const QUrl& address)
{
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = element; n.type() == pugi::node_element; n = n.parent())
        chain.push_back(n);
    QUrl base = address;
    // Walking from the root down lets each inner xml:base resolve against the ones above it.
    for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
        if (const pugi::xml_attribute given = n->attribute("xml:base"))
            base = base.resolved(QUrl(QString::fromUtf8(given.value()).trimmed()));
    }
    return base;
}

QString resolvedLink(const QString& link, const QUrl& base)
{
    const QString trimmed = FeedText::link(link);
    if (trimmed.isEmpty())
        return QString();
    const QUrl url(trimmed);
    // An absolute link is returned as written rather than re-encoded, but only when it is a web
    // address.
    if (!url.isRelative())
        return isWebAddress(url) ? trimmed : QString();
    const QUrl resolved = base.resolved(url);
    return isWebAddress(resolved) ? resolved.toString() : QString();
}

} // namespace XmlNames
