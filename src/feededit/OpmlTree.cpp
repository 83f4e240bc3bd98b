#include "feededit/OpmlTree.h"

#include "feededit/TreeNode.h"
#include "core/UserFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>

namespace opmltree {
namespace {

// The root an import makes in an empty tree; its key is its name, as a group's is.
const char* const DefaultRootName = QT_TRANSLATE_NOOP("OpmlTree", "新闻频道");

QTreeWidgetItem* rootOf(QTreeWidget* tree)
{
    if (QTreeWidgetItem* root = treenode::first(tree))
        return root;
    const QString name = QCoreApplication::translate("OpmlTree", DefaultRootName);
    return treenode::insert(tree, nullptr, 0, {name, name, QString(), treenode::RootPicture, 0, false});
}

QTreeWidgetItem* newNode(QTreeWidget* tree, const QString& key, const QString& text, int picture)
{
    return treenode::create(tree, {key, text, QString(), picture, 0, false});
}

// Merges outlines into the tree in one pass: the keys and the groups are looked up in tables made
// once, and the new nodes join the tree a group at a time, so a file of many thousand feeds takes
// about as long as reading it.
class Importer {
public:
    explicit Importer(QTreeWidgetItem* root) : m_root(root), m_tree(root->treeWidget())
    {
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            m_keys.insert(treenode::key(*it));
        for (int i = m_root->childCount() - 1; i >= 0; --i) // the first of a name wins
            m_groups.insert(m_root->child(i)->text(0), m_root->child(i));
    }

    // A group keyed by its name, as Add makes them; a name that another kind of node uses as its key
    // cannot be a group, and its feeds are skipped.
    void addGroup(const QString& name, const std::vector<OpmlFeed>& feeds)
    {
        QTreeWidgetItem* group = m_groups.value(name);
        if (group) {
            ++m_counts.groupsMerged;
        } else if (m_keys.contains(name)) {
            m_counts.feedsSkipped += int(feeds.size());
            return;
        } else {
            group = newNode(m_tree, name, name, treenode::GroupPicture);
            ++m_counts.groupsAdded;
            m_keys.insert(name);
            m_groups.insert(name, group);
            m_newGroups.append(group);
        }
        for (const OpmlFeed& feed : feeds)
            addFeed(group, feed);
    }

    // Puts the new nodes into the tree.
    ImportCounts finish(int skippedWhileReading)
    {
        for (auto& [group, feeds] : m_newFeeds)
            group->addChildren(feeds);
        m_root->addChildren(m_newGroups);
        m_counts.feedsSkipped += skippedWhileReading;
        return m_counts;
    }

private:
    void addFeed(QTreeWidgetItem* group, const OpmlFeed& feed)
    {
        if (m_keys.contains(feed.address)) {
            ++m_counts.feedsSkipped;
            return;
        }
        m_keys.insert(feed.address);
        QList<QTreeWidgetItem*>& feeds = m_newFeeds[group];
        feeds.append(newNode(m_tree, feed.address, feed.title, treenode::FeedPicture));
        m_counts.newFeeds.push_back(feeds.back());
    }

    QTreeWidgetItem* m_root;
    QTreeWidget* m_tree;
    QSet<QString> m_keys;
    QHash<QString, QTreeWidgetItem*> m_groups;
    QList<QTreeWidgetItem*> m_newGroups;
    std::map<QTreeWidgetItem*, QList<QTreeWidgetItem*>> m_newFeeds;
    ImportCounts m_counts;
};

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
    if (outlines.rootFeeds.empty() && outlines.groups.empty())
        return ImportCounts{0, 0, int(outlines.skipped.size()), {}};
    Importer importer(rootOf(tree));
    // The tree has one level of groups: feeds outside any group of the file get one of their own.
    if (!outlines.rootFeeds.empty())
        importer.addGroup(QCoreApplication::translate("OpmlTree", "导入的新闻"), outlines.rootFeeds);
    for (const OpmlGroup& group : outlines.groups)
        importer.addGroup(group.name, group.feeds);
    return importer.finish(int(outlines.skipped.size()));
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

std::optional<QString> exportTreeToFile(QTreeWidget* tree, const QString& path)
{
    return userfile::write(path, exportTree(tree));
}

QString describeImport(const ImportCounts& counts, const OpmlOutlines& outlines)
{
    QString text =
        QCoreApplication::translate("OpmlTree", "新增 %1 个分组、%2 个新闻地址;合并 %3 个同名分组;跳过 %4 个新闻地址。")
            .arg(counts.groupsAdded)
            .arg(counts.feedsAdded())
            .arg(counts.groupsMerged)
            .arg(counts.feedsSkipped);
    // A hostile file may skip thousands: the first few say enough.
    constexpr qsizetype ShownReasons = 10;
    for (const QString& line : outlines.skipped.mid(0, ShownReasons))
        text += u'\n' + line;
    if (outlines.skipped.size() > ShownReasons)
        text += u'\n'
            + QCoreApplication::translate("OpmlTree", "……另有 %1 项跳过。").arg(outlines.skipped.size() - ShownReasons);
    return text;
}

} // namespace opmltree
