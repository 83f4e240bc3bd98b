#pragma once

#include <QByteArray>
#include <pugixml.hpp>

// Reads UTF-8 text that is not well-formed XML (a bare '<', a control character, a document cut off
// or with tags that do not match) as far as libxml2's recovering parser makes sense of it, into
// document, which it replaces. False, with document empty, when not even a root element was found.
// The safety of the strict parse holds: no DTD is read, no entity is declared (so none but XML's five
// is expanded), nothing is fetched, and libxml2's own limits on depth and text size stay in force.
bool recoverXml(const QByteArray& utf8, bool keepWhitespace, pugi::xml_document& document);
