/*
 * Keeps each node's key, tag, picture numbers, creation serial and optional keyword lists in
 * column-0 item data, and numbers nodes by a serial counted in a dynamic property of their tree.
 * create stamps each node with the next serial before it is added. inNumberOrder and first rank
 * nodes by that serial, not by their place in the tree. isRoot and isGroup build on first, so the
 * oldest node still in the tree counts as the root.
 */
#include "feededit/TreeNode.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace treenode {
namespace {

// Creation serials are counted per tree.
const char* const CreationCount = "treenode.creationCount";

qulonglong nextCreation(QTreeWidget* tree)
{
    // With no property set yet, toULongLong gives 0, so a tree's first created node gets serial 1
    // and the next gets 2; the counter never goes back, even when nodes are deleted.
    const qulonglong next = tree->property(CreationCount).toULongLong() + 1;
    tree->setProperty(CreationCount, next);
    return next;
}

qulonglong creation(const QTreeWidgetItem* node) { return node->data(0, CreationRole).toULongLong(); }

} // namespace

QTreeWidgetItem* create(QTreeWidget* tree, const NodeData& data)
{
    auto* node = new QTreeWidgetItem(QStringList{data.text});
    node->setData(0, KeyRole, data.key);
    node->setData(0, TagRole, data.tag);
    node->setData(0, ImageRole, data.image);
    node->setData(0, SelectedImageRole, data.selectedImage);
    node->setData(0, CreationRole, nextCreation(tree));
    // Set before the node joins the tree, so that no check change is reported for a new node.
    node->setCheckState(0, data.checked ? Qt::Checked : Qt::Unchecked);
    return node;
}

QTreeWidgetItem* insert(QTreeWidget* tree, QTreeWidgetItem* parent, int index, const NodeData& data)
{
    QTreeWidgetItem* node = create(tree, data);
    if (parent)
        parent->insertChild(index, node);
    else
        tree->insertTopLevelItem(index, node);
    return node;
}

QString key(const QTreeWidgetItem* node) { return node->data(0, KeyRole).toString(); }
void setKey(QTreeWidgetItem* node, const QString& key) { node->setData(0, KeyRole, key); }
QString tag(const QTreeWidgetItem* node) { return node->data(0, TagRole).toString(); }
int image(const QTreeWidgetItem* node) { return node->data(0, ImageRole).toInt(); }
int selectedImage(const QTreeWidgetItem* node) { return node->data(0, SelectedImageRole).toInt(); }
bool isChecked(const QTreeWidgetItem* node) { return node->checkState(0) == Qt::Checked; }

std::optional<KeywordLists> keywords(const QTreeWidgetItem* node)
{
    const QVariant lists = node->data(0, KeywordsRole);
    // An invalid variant means the node has no lists of its own; setKeywords stores one for
    // nullopt.
    if (!lists.isValid())
        return std::nullopt;
    return lists.value<KeywordLists>();
}

void setKeywords(QTreeWidgetItem* node, const std::optional<KeywordLists>& keywords)
{
    node->setData(0, KeywordsRole, keywords ? QVariant::fromValue(*keywords) : QVariant());
}

std::vector<QTreeWidgetItem*> inNumberOrder(QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.push_back(*it);
    // The sort projects each node to its creation serial, so a node inserted later at the top
    // still comes after older nodes.
    std::ranges::sort(nodes, {}, creation);
    return nodes;
}

QTreeWidgetItem* first(QTreeWidget* tree)
{
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // A single scan for the smallest serial, with no need to sort every node.
        if (!found || creation(*it) < creation(found))
            found = *it;
    }
    return found;
}

QTreeWidgetItem* findByKey(QTreeWidget* tree, const QString& key)
{
    // Keys are unique only when not empty, so an empty key never matches.
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (treenode::key(*it) == key)
            return *it;
    }
    return nullptr;
}

bool isRoot(QTreeWidget* tree, const QTreeWidgetItem* node) { return node && node == first(tree); }

// A top-level node has a null parent, which isRoot rejects, so only children of node 1 are groups.
bool isGroup(QTreeWidget* tree, const QTreeWidgetItem* node) { return node && isRoot(tree, node->parent()); }

} // namespace treenode
