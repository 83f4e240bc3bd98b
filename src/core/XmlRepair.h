#pragma once

#include <QByteArray>

// Mends what the recovering XML parser would otherwise get wrong, before it reads a document that
// is not well-formed (see XmlRecovery.h):
// - Once that parser has met an error it drops every named reference, even "&amp;", and any '&' or
//   '<' that starts nothing. So the five predefined references become numeric ones, any other '&'
//   a reference to itself (an unknown "&name;" stays as written, as the strict parser leaves it),
//   and a '<' that cannot begin markup a reference too: "a < b" keeps its '<'.
// - It closes the innermost open element at every end tag, whatever its name, so one stray end tag
//   would shift every later element into the wrong parent (an item inside the previous one). So an
//   end tag of an element open further out first closes the ones inside it, as an HTML reader does;
//   one whose name is cut from the innermost element's, or the other way round ("</descr>" in
//   "<description>"), ends that element; any other end tag of no open element (among the innermost
//   16) is dropped, as an HTML reader does with a stray "</p>".
// CDATA sections, comments and declarations pass as written.
QByteArray repairedForRecovery(const QByteArray& utf8);
