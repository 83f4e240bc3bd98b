#include "core/Opml.h"

#include "core/RegularFile.h"
#include "core/TextDecoding.h"
#include "core/WebAddress.h"

#include <QCoreApplication>
#include <QUrl>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace {

// What is shown to the user about a refused file or a skipped outline, translated when it is shown.
constexpr const char* TooLarge = QT_TRANSLATE_NOOP("OpmlReader", "OPML 文件太大(超过 4 MiB),没有导入。");
constexpr const char* NotXml = QT_TRANSLATE_NOOP("OpmlReader", "这不是格式正确的 XML 文件,没有导入。");
constexpr const char* HasDtd = QT_TRANSLATE_NOOP("OpmlReader", "OPML 文件含有 DTD(文档类型定义),为安全起见没有导入。");
constexpr const char* NotOpml = QT_TRANSLATE_NOOP("OpmlReader", "这不是 OPML 文件(缺少 opml 和 body 元素),没有导入。");
constexpr const char* TooDeep = QT_TRANSLATE_NOOP("OpmlReader", "OPML 文件的层次太深(超过 %1 层),没有导入。");
constexpr const char* CannotRead = QT_TRANSLATE_NOOP("OpmlReader", "无法读取 %1:%2。");
constexpr const char* NotHttp = QT_TRANSLATE_NOOP("OpmlReader", "跳过 \"%1\":地址 \"%2\" 不是 http 或 https 地址。");
constexpr const char* NothingInside = QT_TRANSLATE_NOOP("OpmlReader", "跳过 \"%1\":既没有新闻地址,也没有下级项。");

QString translated(const char* source) { return QCoreApplication::translate("OpmlReader", source); }

QString onlyPage(const QString& name)
{
    return QCoreApplication::translate("OpmlReader", "跳过 \"%1\":只有网页地址,没有新闻地址。").arg(name);
}

// feed://host/path and feed:https://host/path, as some readers write, name the web address they wrap.
QString unwrapFeedScheme(const QString& address)
{
    if (!address.startsWith(QLatin1String("feed:"), Qt::CaseInsensitive))
        return address;
    const QString rest = address.mid(5);
    return rest.startsWith(QLatin1String("//")) ? QLatin1String("http:") + rest : rest;
}

// Only a DOCTYPE that names the document type: no internal subset and no external DTD.
bool isPlainDoctype(pugi::xml_node doctype)
{
    return QString::fromUtf8(doctype.value()).trimmed().compare(QLatin1String("opml"), Qt::CaseInsensitive) == 0;
}

OpmlOutlines refused(const QString& reason)
{
    OpmlOutlines result;
    result.refusal = reason;
    return result;
}

QString attributeText(pugi::xml_node node, const char* name) { return QString::fromUtf8(node.attribute(name).value()).trimmed(); }

bool hasOutlines(pugi::xml_node node) { return bool(node.child("outline")); }

// The next outline to read on one level of nesting, and where the feeds of that level go.
struct Level {
    pugi::xml_node outline;
    int group; // index in groups, or -1 for the root
};

// Reads the outlines in document order without recursion, one stack entry per open level.
class Reader {
public:
    OpmlOutlines read(pugi::xml_node body)
    {
        std::vector<Level> levels{{body.child("outline"), -1}};
        while (!levels.empty()) {
            Level& level = levels.back();
            const pugi::xml_node outline = level.outline;
            if (!outline) {
                levels.pop_back();
                continue;
            }
            level.outline = outline.next_sibling("outline");
            const std::optional<int> inner = readOutline(outline, level.group);
            if (!inner || !hasOutlines(outline))
                continue;
            if (levels.size() >= size_t(MaxOpmlDepth))
                return refused(translated(TooDeep).arg(MaxOpmlDepth));
            levels.push_back({outline.child("outline"), *inner});
        }
        return std::move(m_result);
    }

private:
    // Takes a feed or a group; returns where the outlines inside it go when there are any.
    std::optional<int> readOutline(pugi::xml_node outline, int group)
    {
        const QString text = attributeText(outline, "text");
        const QString title = attributeText(outline, "title");
        const QString name = text.isEmpty() ? title : text;
        const QString address = unwrapFeedScheme(attributeText(outline, "xmlUrl"));
        if (!hasOutlines(outline) && address.isEmpty()) {
            // Neither a feed nor a group of feeds: an empty group in the tree would only mislead.
            if (!attributeText(outline, "htmlUrl").isEmpty())
                m_result.skipped << onlyPage(name);
            else if (!name.isEmpty())
                m_result.skipped << translated(NothingInside).arg(name);
            return std::nullopt;
        }
        if (hasOutlines(outline)) {
            if (name.isEmpty()) // a nameless wrapper: its feeds stay where they are
                return group;
            m_result.groups.push_back({name, {}});
            return int(m_result.groups.size()) - 1;
        }
        if (!isFeedAddress(address)) {
            m_result.skipped << translated(NotHttp).arg(name, address);
            return std::nullopt;
        }
        auto& feeds = group < 0 ? m_result.rootFeeds : m_result.groups[size_t(group)].feeds;
        feeds.push_back({name.isEmpty() ? address : name, address});
        return std::nullopt;
    }

    OpmlOutlines m_result;
};

} // namespace

bool isFeedAddress(const QString& address)
{
    return isWebAddress(QUrl(address, QUrl::StrictMode));
}

OpmlOutlines readOpml(const QByteArray& bytes)
{
    if (bytes.size() > MaxOpmlBytes)
        return refused(translated(TooLarge));
    const QByteArray utf8 = xmlBytesToUtf8(bytes);
    pugi::xml_document doc;
    // The DOCTYPE is parsed only to be seen: nothing of it is ever expanded or fetched.
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default | pugi::parse_doctype,
                         pugi::encoding_utf8))
        return refused(translated(NotXml));
    for (pugi::xml_node node : doc.children())
        if (node.type() == pugi::node_doctype && !isPlainDoctype(node))
            return refused(translated(HasDtd));
    const pugi::xml_node body = doc.child("opml").child("body");
    if (!body)
        return refused(translated(NotOpml));
    return Reader().read(body);
}

OpmlOutlines readOpmlFile(const QString& path)
{
    // A pipe or device chosen by mistake must not hang the import.
    const RegularFileContent file = readRegularFile(path, MaxOpmlBytes);
    if (!file.ok())
        return refused(translated(CannotRead).arg(path, file.failure));
    return readOpml(file.bytes);
}
