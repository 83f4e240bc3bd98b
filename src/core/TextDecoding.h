#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of an XML document into UTF-8 for the parser. The encoding is chosen, in this
// order, by a byte-order mark, by the charset of the HTTP reply, by the encoding named in the XML
// declaration, and otherwise UTF-8 is assumed. Bytes in an unknown encoding are passed through.
QByteArray xmlBytesToUtf8(const QByteArray& bytes, const QString& httpCharset = QString());

// The charset parameter of a Content-Type header value ("text/xml; charset=GBK" -> "GBK"), or empty.
QString charsetFromContentType(const QByteArray& contentType);
