#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of an XML document into UTF-8 for the parser. The encoding is chosen, in this
// order, by a byte-order mark (or the zero bytes of UTF-16/32 without one), by the charset of the
// HTTP reply, by the encoding named in the XML declaration, and otherwise UTF-8 is assumed. A name
// that cannot be decoded gives way to the next one; with none left the bytes are passed through.
// GB2312 and GBK are read as GB18030, ISO-8859-1 and ASCII as Windows-1252: the supersets that
// documents so labelled really use.
// The declaration counts when only white space precedes it, a common fault of servers.
QByteArray xmlBytesToUtf8(const QByteArray& bytes, const QString& httpCharset = QString());

// Which encoding xmlBytesToUtf8 chose, and what told it so.
struct EncodingChoice {
    enum class Source { ByteOrder, HttpCharset, Declaration, Default };
    QString name;
    Source source = Source::Default;
};
QByteArray xmlBytesToUtf8(const QByteArray& bytes, const QString& httpCharset, EncodingChoice& choice);

// The charset parameter of a Content-Type header value ("text/xml; charset=GBK" -> "GBK"), or empty.
QString charsetFromContentType(const QByteArray& contentType);
