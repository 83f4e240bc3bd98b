/*
 * Wraps pugixml: XmlDocument owns the parsed tree and hands out XmlElement values that point into
 * it, so an element is usable only while its document lives and has not been reset. Every load
 * first turns the input into UTF-8 and tells the parser so, and a failed parse empties the
 * document. Queries use XPath, where a syntax error gives an empty element or list. Saving writes
 * a fresh UTF-8 declaration followed by the indented tree, through SaveFolder::writeAtomically.
 */
#include "core/XmlDocument.h"

#include "core/RegularFile.h"
#include "core/SaveFolder.h"
#include "core/TextDecoding.h"
#include "core/XmlRecovery.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

namespace {

// CDATA, the predefined and numeric character references, attribute and end-of-line normalisation;
// no DOCTYPE (skipped unread, so no entity of it is ever expanded or fetched), comments, processing
// instructions, declaration or white-space-only text.
constexpr unsigned ParseOptions = pugi::parse_default;

// save leaves out this string's terminating null byte by taking sizeof minus 1.
constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

bool isText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Collects pugixml's output in memory.
class BytesWriter : public pugi::xml_writer {
public:
    explicit BytesWriter(QByteArray& bytes) : m_bytes(bytes) {}
    // Each chunk pugixml hands over is appended; the referenced array must outlive the writer.
    void write(const void* data, size_t size) override { m_bytes.append(static_cast<const char*>(data), qsizetype(size)); }

private:
    QByteArray& m_bytes;
};

} // namespace

QString XmlElement::nodeName() const
{
    // Text, CDATA and document nodes get the DOM-style names; any other kind of node gets an empty
    // name.
    switch (m_node.type()) {
    case pugi::node_element:
        return QString::fromUtf8(m_node.name());
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_document:
        return QStringLiteral("#document");
    default:
        return QString();
    }
}

// A text or CDATA node gives its own value; an element gives all text below it in document order,
// so <a>x<b>y</b>z</a> gives "xyz".
QString XmlElement::text() const
{
    if (isText(m_node))
        return QString::fromUtf8(m_node.value());
    const pugi::xml_node first = m_node.first_child();
    if (isText(first) && !first.next_sibling()) // the usual <title>text</title>
        return QString::fromUtf8(first.value());
    // Walked without recursion: a hostile feed may nest elements very deeply.
    std::string content;
    for (pugi::xml_node n = first; n;) {
        if (isText(n)) {
            content += n.value();
        } else if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // The walk climbs until it finds a node with a following sibling, and stops at the
        // starting element so it never leaves that subtree.
        while (n != m_node && !n.next_sibling())
            n = n.parent();
        n = n == m_node ? pugi::xml_node() : n.next_sibling();
    }
    return QString::fromUtf8(content.data(), qsizetype(content.size()));
}

std::optional<QString> XmlElement::attribute(const QString& name) const
{
    const pugi::xml_attribute attr = m_node.attribute(name.toUtf8().constData());
    if (!attr)
        return std::nullopt;
    return QString::fromUtf8(attr.value());
}

// Only elements take attributes, so this does nothing on text or null nodes; an existing attribute
// is overwritten in place and keeps its position.
void XmlElement::setAttribute(const QString& name, const QString& value)
{
    if (m_node.type() != pugi::node_element)
        return;
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attr = m_node.attribute(key.constData());
    if (!attr)
        attr = m_node.append_attribute(key.constData());
    attr.set_value(value.toUtf8().constData());
}

void XmlElement::setAttribute(const QString& name, qint64 value)
{
    setAttribute(name, QString::number(value));
}

void XmlElement::setAttribute(const QString& name, bool value)
{
    setAttribute(name, value ? "-1" : "0");
}

// Children are printed raw, without indentation or added line breaks.
QString XmlElement::innerXml() const
{
    QByteArray bytes;
    BytesWriter writer(bytes);
    for (pugi::xml_node child : m_node.children())
        child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromUtf8(bytes);
}

std::vector<XmlElement> XmlElement::childNodes() const
{
    std::vector<XmlElement> children;
    for (pugi::xml_node child : m_node.children()) {
        // Comments, processing instructions and other kinds of node are left out.
        if (child.type() == pugi::node_element || isText(child))
            children.emplace_back(child);
    }
    return children;
}

XmlElement XmlElement::appendChild(const QString& tagName)
{
    return XmlElement(m_node.append_child(tagName.toUtf8().constData()));
}

bool XmlDocument::loadFile(const QString& path, QString* failure)
{
    m_doc.reset();
    const RegularFileContent file = readRegularFile(path, MaxFileBytes);
    QString reason = file.failure;
    // An empty file gets its own reason instead of a parser error.
    if (file.ok() && file.bytes.isEmpty()) {
        reason = QCoreApplication::translate("XmlDocument", "文件是空的");
    } else if (file.ok()) {
        const QByteArray utf8 = xmlBytesToUtf8(file.bytes);
        ParseError error;
        if (!loadUtf8(utf8, Whitespace::Drop, &error)) {
            // The parser reports a byte offset into the converted UTF-8, so line and column are
            // counted in that text, not in the file's original encoding.
            const auto [line, column] = lineAndColumn(utf8, error.offset);
            reason = QCoreApplication::translate("XmlDocument", "不是格式正确的 XML 文件(第 %1 行第 %2 列出错)")
                         .arg(line)
                         .arg(column);
        }
    }
    if (failure)
        *failure = reason;
    return reason.isEmpty();
}

bool XmlDocument::loadBytes(const QByteArray& bytes, const QString& httpCharset)
{
    return loadUtf8(xmlBytesToUtf8(bytes, httpCharset));
}

bool XmlDocument::loadUtf8(const QByteArray& utf8, Whitespace whitespace, ParseError* error)
{
    // Keep adds the text nodes that hold only white space, which the default options drop.
    const unsigned options = ParseOptions | (whitespace == Whitespace::Keep ? pugi::parse_ws_pcdata : 0u);
    // Already UTF-8, so the parser must not act on the encoding named in the declaration.
    const pugi::xml_parse_result result =
        m_doc.load_buffer(utf8.constData(), size_t(utf8.size()), options, pugi::encoding_utf8);
    if (result)
        return true;
    if (error)
        *error = {qsizetype(result.offset), QString::fromUtf8(result.description())};
    m_doc.reset(); // a failed parse leaves the part read before the error
    return false;
}

bool XmlDocument::recoverUtf8(const QByteArray& utf8, Whitespace whitespace)
{
    return recoverXml(utf8, whitespace == Whitespace::Keep, m_doc);
}

bool XmlDocument::isEmpty() const
{
    // This is true after a reset or a failed load, when the document node has no children.
    return !m_doc.first_child();
}

std::pair<qsizetype, qsizetype> XmlDocument::lineAndColumn(const QByteArray& utf8, qsizetype offset)
{
    const QByteArrayView before = QByteArrayView(utf8).first(std::clamp(offset, qsizetype(0), utf8.size()));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return {before.count('\n') + 1, QString::fromUtf8(before.sliced(lineStart)).size() + 1};
}

XmlElement XmlDocument::selectSingleNode(const QString& query) const
{
    // pugixml throws on an XPath syntax error, and a bad query then yields a null element.
    try {
        return XmlElement(m_doc.select_node(query.toUtf8().constData()).node());
    } catch (const pugi::xpath_exception&) {
        return XmlElement();
    }
}

std::vector<XmlElement> XmlDocument::elementsByTag(const QString& path) const
{
    pugi::xpath_node_set found;
    try {
        // Putting "//" before the path makes it match at any depth: "item" finds every item
        // element.
        found = m_doc.select_nodes((QStringLiteral("//") + path).toUtf8().constData());
    } catch (const pugi::xpath_exception&) {
        return {};
    }
    // The result is sorted into document order, which an XPath node set need not come back in.
    found.sort();
    std::vector<XmlElement> elements;
    elements.reserve(found.size());
    for (const pugi::xpath_node& match : found) {
        // An expression can also select attributes or text; only elements are kept.
        if (match.node().type() == pugi::node_element)
            elements.emplace_back(match.node());
    }
    return elements;
}

XmlElement XmlDocument::documentElement() const
{
    return XmlElement(m_doc.document_element());
}

XmlElement XmlDocument::appendChild(const QString& tagName)
{
    return XmlElement(m_doc.append_child(tagName.toUtf8().constData()));
}

bool XmlDocument::save(const QString& path) const
{
    // Our own declaration: the parsed one is not kept, as it may name the encoding the file came in.
    QByteArray content(Declaration, qsizetype(sizeof Declaration - 1));
    BytesWriter writer(content);
    // The tree is indented by two spaces a level, and its own declaration is suppressed.
    m_doc.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return SaveFolder::writeAtomically(path, content);
}
