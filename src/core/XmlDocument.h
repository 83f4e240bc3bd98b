#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <pugixml.hpp>
#include <vector>

// One element (or text node) of an XmlDocument. A default-constructed or not-found element is null;
// every operation on a null element does nothing and reads as empty.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : m_node(node) {}

    bool isNull() const { return !m_node; }
    explicit operator bool() const { return !isNull(); }

    // Tag name of an element; "#text" for a text node, "#cdata-section" for CDATA.
    QString nodeName() const;
    // Text content of the node and all its descendants, in document order.
    QString text() const;

    // The attribute's text, or nullopt when the attribute is absent.
    std::optional<QString> attribute(const QString& name) const;
    // Creates the attribute (as the last one) or replaces its value in place, keeping the order.
    void setAttribute(const QString& name, const QString& value);
    void setAttribute(const QString& name, const char* value) { setAttribute(name, QString::fromUtf8(value)); }
    void setAttribute(const QString& name, qint64 value);
    void setAttribute(const QString& name, int value) { setAttribute(name, qint64(value)); }
    void setAttribute(const QString& name, bool value); // "-1" / "0"

    // The content of the element written as XML (text escaped, CDATA as CDATA), without its own tags.
    QString innerXml() const;

    // All children in order: elements, text and CDATA nodes.
    std::vector<XmlElement> childNodes() const;
    // Appends a new element as the last child.
    XmlElement appendChild(const QString& tagName);

    pugi::xml_node node() const { return m_node; }

private:
    pugi::xml_node m_node;
};

// An XML document. Loading never resolves DTDs or external entities; white-space-only text between
// elements is dropped unless kept on request. Text in any of the usual encodings (UTF-8/16/32, GB2312/GBK/GB18030, Big5,
// the ISO-8859 and Windows code pages ...) is decoded by BOM, HTTP charset or XML declaration.
class XmlDocument {
public:
    // loadFile refuses larger files: no document of this program comes near it.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the content with the parsed file; a missing, unreadable or malformed file, or one that
    // is not a regular file, leaves the document empty and returns false, and failure (if given)
    // receives why, in the user's language.
    bool loadFile(const QString& path, QString* failure = nullptr);
    // The same for the body of an HTTP reply; httpCharset is the charset parameter of its
    // Content-Type, or empty.
    bool loadBytes(const QByteArray& bytes, const QString& httpCharset = QString());
    enum class Whitespace { Drop, Keep };
    struct ParseError {
        qsizetype offset = 0; // the byte in the UTF-8 text where the parser stopped
        QString description;
    };
    // The same for text already in UTF-8, whatever its declaration says; Keep keeps white-space-only
    // text (in mixed content "<b>a</b> <i>b</i>" that space is a word's end). On failure, error (if
    // given) tells where and why the parser stopped.
    bool loadUtf8(const QByteArray& utf8, Whitespace whitespace = Whitespace::Drop, ParseError* error = nullptr);
    // For text that loadUtf8 refused: what a recovering parser makes of it (see XmlRecovery.h), with
    // the same safety; false, leaving the document empty, when it finds no element at all.
    bool recoverUtf8(const QByteArray& utf8, Whitespace whitespace = Whitespace::Drop);

    bool isEmpty() const;

    // The line and column (both from 1, the column in characters) of a byte offset in UTF-8 text.
    static std::pair<qsizetype, qsizetype> lineAndColumn(const QByteArray& utf8, qsizetype offset);

    // The first node matching an XPath 1.0 query relative to the document ("//NODE[@name='mfTop']",
    // "NODE"), or a null element. An invalid query finds nothing.
    XmlElement selectSingleNode(const QString& query) const;
    // All elements matching a simple path at any depth, in document order: the path is evaluated as
    // if prefixed by "//" ("rss/channel/item", "NODE", "NODE[@version]").
    std::vector<XmlElement> elementsByTag(const QString& path) const;

    // The top-level element, or null.
    XmlElement documentElement() const;
    // Appends a new element to the document itself (the root when the document is empty).
    XmlElement appendChild(const QString& tagName);

    // Writes the document as UTF-8 with an XML declaration, replacing the file atomically: on any
    // failure the previous file stays whole and false is returned.
    bool save(const QString& path) const;

private:
    pugi::xml_document m_doc;
};
