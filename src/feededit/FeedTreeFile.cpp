/*
 * Saves a tree control to an XML feed list and rebuilds it from one. save walks the tree in
 * pre-order and appends one flat NODE per node under a single root NODE; each node names its
 * parent by key. load reads the NODE elements in file order and attaches each one under the node
 * its Parentkey named, so a parent has to come before its children. m_root is set only during
 * save, for writeNode to append to.
 */
#include "feededit/FeedTreeFile.h"

#include "core/FeedList.h"
#include "core/Settings.h"
#include "feededit/TreeNode.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <limits>

namespace {

const QString NodeTag = QStringLiteral("NODE");

QString attributeText(const XmlElement& element, const char* name)
{
    return element.attribute(QLatin1String(name)).value_or(QString());
}

// Picture numbers are positive; anything else (empty, 0, not a number) stands for no picture.
int pictureNumber(const QString& text)
{
    return int(parseSettingInteger(text, 0, std::numeric_limits<qint32>::max()).value_or(0));
}

// Zero or a negative number writes an empty attribute, which pictureNumber reads back as 0, so "no
// picture" survives a save and load.
QString pictureText(int number) { return number > 0 ? QString::number(number) : QString(); }

} // namespace

bool FeedTreeFile::save(const QString& path)
{
    if (!m_tree)
        return false;
    XmlDocument doc;
    m_root = doc.appendChild(NodeTag);
    // Pre-order over the whole tree without recursion: a hand-made file can nest or list nodes
    // deeper than the stack would allow.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        writeNode(*it);
    // Drops the finished document's root, so no element is held between saves.
    m_root = XmlElement();
    return doc.save(path);
}

void FeedTreeFile::writeNode(const QTreeWidgetItem* node)
{
    XmlElement element = m_root.appendChild(NodeTag);
    element.setAttribute(QStringLiteral("Expanded"), node->isExpanded());
    element.setAttribute(QStringLiteral("Key"), treenode::key(node));
    element.setAttribute(QStringLiteral("Text"), node->text(0));
    element.setAttribute(QStringLiteral("Tag"), treenode::tag(node));
    element.setAttribute(QStringLiteral("Chk"), treenode::isChecked(node));
    element.setAttribute(QStringLiteral("Image"), pictureText(treenode::image(node)));
    element.setAttribute(QStringLiteral("SelectedImage"), pictureText(treenode::selectedImage(node)));
    // A top-level node gets an empty Parentkey, which load takes as having no parent.
    element.setAttribute(QStringLiteral("Parentkey"), node->parent() ? treenode::key(node->parent()) : QString());
    // Hide and Only are written only for a feed with lists of its own; a feed that follows the
    // global lists has neither attribute.
    if (const std::optional<KeywordLists> own = treenode::keywords(node)) {
        element.setAttribute(HideAttribute, keywordText(own->hide));
        element.setAttribute(OnlyAttribute, keywordText(own->only));
    }
}

QString FeedTreeFile::load(const QString& path, const QString& mode)
{
    if (!m_tree)
        return QString();
    // The tree is cleared before the mode check, so any mode other than EveryNode still leaves it
    // empty.
    m_tree->clear();
    if (mode != EveryNode)
        return QString();
    XmlDocument doc;
    // The failure text is kept for the caller, and whatever entries the document holds are still
    // loaded.
    const QString failure = readFeedListFile(doc, path);
    const std::vector<XmlElement> entries = doc.elementsByTag(NodeTag);
    QHash<QString, QTreeWidgetItem*> byKey;
    for (size_t i = 1; i < entries.size(); ++i) { // the first is the root element
        const XmlElement& entry = entries[i];
        const QString parentKey = attributeText(entry, "Parentkey");
        // The parent is looked up only among nodes already loaded, so a child listed before its
        // parent finds none and is skipped below.
        QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : byKey.value(parentKey);
        const QString key = attributeText(entry, "Key");
        // Example: entries A (top level), B under A, then B again. The second B is skipped because
        // its key is taken. Empty keys are never put in byKey, so any number of nodes without a
        // key load, but none of them can be a parent.
        if ((!parentKey.isEmpty() && !parent) || byKey.contains(key))
            continue;
        const treenode::NodeData data{key,
                                      attributeText(entry, "Text"),
                                      attributeText(entry, "Tag"),
                                      pictureNumber(attributeText(entry, "Image")),
                                      pictureNumber(attributeText(entry, "SelectedImage")),
                                      parseSettingBool(attributeText(entry, "Chk")).value_or(false)};
        // Appends after the parent's current children, which keeps the file's order.
        const int index = parent ? parent->childCount() : m_tree->topLevelItemCount();
        QTreeWidgetItem* node = treenode::insert(m_tree, parent, index, data);
        node->setExpanded(parseSettingBool(attributeText(entry, "Expanded")).value_or(false));
        treenode::setKeywords(node, ownKeywords(entry));
        if (!key.isEmpty())
            byKey.insert(key, node);
    }
    return failure;
}
