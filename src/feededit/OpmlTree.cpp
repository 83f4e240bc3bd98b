#include "feededit/OpmlTree.h"

#include "feededit/TreeNode.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTreeWidget>

namespace opmltree {
namespace {

// Pictures of the editor's image list: the root, and the closed group that new nodes show.
constexpr int RootPicture = 1;
constexpr int NewNodePicture = 2;

// The root an import makes in an empty tree; its key is its name, as a group's is.
const char* const DefaultRootName = QT_TRANSLATE_NOOP("OpmlTree", "新闻频道");

QTreeWidgetItem* rootOf(QTreeWidget* tree)
{
    if (QTreeWidgetItem* root = treenode::first(tree))
        return root;
    const QString name = QCoreApplication::translate("OpmlTree", DefaultRootName);
    return treenode::insert(tree, nullptr, 0, {name, name, QString(), RootPicture, 0, false});
}

QTreeWidgetItem* appendNode(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    return treenode::insert(parent->treeWidget(), parent, parent->childCount(),
                            {key, text, QString(), NewNodePicture, 0, false});
}

QTreeWidgetItem* groupNamed(QTreeWidgetItem* root, const QString& name)
{
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name)
            return root->child(i);
    return nullptr;
}

void addFeeds(QTreeWidgetItem* parent, const std::vector<OpmlFeed>& feeds, ImportCounts& counts)
{
    for (const OpmlFeed& feed : feeds) {
        if (treenode::findByKey(parent->treeWidget(), feed.address)) {
            ++counts.feedsSkipped;
            continue;
        }
        appendNode(parent, feed.address, feed.title);
        ++counts.feedsAdded;
    }
}

// A group keyed by its name, as Add makes them; a name that another kind of node uses as its key
// cannot be a group, and its feeds are skipped.
QTreeWidgetItem* groupFor(QTreeWidgetItem* root, const QString& name, ImportCounts& counts)
{
    if (QTreeWidgetItem* existing = groupNamed(root, name)) {
        ++counts.groupsMerged;
        return existing;
    }
    if (treenode::findByKey(root->treeWidget(), name))
        return nullptr;
    ++counts.groupsAdded;
    return appendNode(root, name, name);
}

std::vector<OpmlFeed> feedsUnder(const QTreeWidgetItem* node)
{
    std::vector<OpmlFeed> feeds;
    for (int i = 0; i < node->childCount(); ++i)
        feeds.push_back({node->child(i)->text(0), treenode::key(node->child(i))});
    return feeds;
}

} // namespace

ImportCounts importOutlines(QTreeWidget* tree, const OpmlOutlines& outlines)
{
    ImportCounts counts;
    counts.feedsSkipped = int(outlines.skipped.size());
    if (outlines.rootFeeds.empty() && outlines.groups.empty())
        return counts;
    QTreeWidgetItem* root = rootOf(tree);
    addFeeds(root, outlines.rootFeeds, counts);
    for (const OpmlGroup& group : outlines.groups) {
        if (QTreeWidgetItem* node = groupFor(root, group.name, counts))
            addFeeds(node, group.feeds, counts);
        else
            counts.feedsSkipped += int(group.feeds.size());
    }
    return counts;
}

QByteArray exportTree(QTreeWidget* tree)
{
    const QTreeWidgetItem* root = treenode::first(tree);
    if (!root)
        return writeOpml(QString(), {}, {});
    std::vector<OpmlFeed> rootFeeds;
    std::vector<OpmlGroup> groups;
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* node = root->child(i);
        if (node->childCount() == 0 && isFeedAddress(treenode::key(node)))
            rootFeeds.push_back({node->text(0), treenode::key(node)});
        else
            groups.push_back({node->text(0), feedsUnder(node)});
    }
    return writeOpml(root->text(0), rootFeeds, groups);
}

bool exportTreeToFile(QTreeWidget* tree, const QString& path)
{
    const QByteArray opml = exportTree(tree);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(opml) == opml.size() && file.commit();
}

QString describeImport(const ImportCounts& counts, const OpmlOutlines& outlines)
{
    QString text =
        QCoreApplication::translate("OpmlTree", "新增 %1 个分组、%2 个新闻地址;合并 %3 个同名分组;跳过 %4 个新闻地址。")
            .arg(counts.groupsAdded)
            .arg(counts.feedsAdded)
            .arg(counts.groupsMerged)
            .arg(counts.feedsSkipped);
    // A hostile file may skip thousands: the first few say enough.
    constexpr qsizetype ShownReasons = 10;
    for (const QString& line : outlines.skipped.mid(0, ShownReasons))
        text += u'\n' + line;
    if (outlines.skipped.size() > ShownReasons)
        text += u'\n' + QCoreApplication::translate("OpmlTree", "……另有 %1 项跳过。").arg(outlines.skipped.size() - ShownReasons);
    return text;
}

} // namespace opmltree
