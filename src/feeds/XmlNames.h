#pragma once

#include <QString>
#include <QUrl>
#include <pugixml.hpp>

// Namespaces and bases, which the XML parser leaves to us: an element's name is read as written
// ("atom:link"), so its namespace is looked up in the xmlns attributes around it.
namespace XmlNames {

// The name without its prefix.
QString localName(pugi::xml_node element);
// The namespace the element's prefix (or the default namespace) stands for; empty for none.
QString namespaceOf(pugi::xml_node element);
// True when the element is localName in namespace ns.
bool is(pugi::xml_node element, QStringView ns, QStringView localName);
// True when the element holds another element: a text written as markup rather than as text.
bool hasElementChild(pugi::xml_node element);

// The base address for links inside the element: address, as changed by every xml:base from the
// root down to the element itself.
QUrl baseOf(pugi::xml_node element, const QUrl& address);
// A link as the bar stores it: trimmed, and resolved against base when it is relative; an absolute
// http or https address stays as written. Anything that is no such address then (a relative link
// without a base, "javascript:", "file:") is empty.
QString resolvedLink(const QString& link, const QUrl& base);

} // namespace XmlNames
