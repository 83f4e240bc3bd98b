#pragma once

#include "core/Opml.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// OPML import into and export from the feed editor's tree, whose node 1 is the root, the root's
// children the groups and their children the feeds.
namespace opmltree {

struct ImportCounts {
    int groupsAdded = 0;
    int groupsMerged = 0; // a group of that name was there already and took the new feeds
    int feedsSkipped = 0; // address already in the tree, under a name taken by another node, or not http
    std::vector<QTreeWidgetItem*> newFeeds; // the feeds added, in the file's order

    int feedsAdded() const { return int(newFeeds.size()); }
};

// Adds the outlines to the tree as Add would (unchecked, with a group's or a feed's picture): groups
// under the root, merged into a group of the same name; feeds under their group, and the feeds
// outside any group under a group "导入的新闻" (the tree holds feeds only in groups). An address
// already in the tree is skipped. An empty tree first gets a root. The tree is changed only here,
// after the file has been read whole, so a refused file leaves it untouched.
ImportCounts importOutlines(QTreeWidget* tree, const OpmlOutlines& outlines);

// The tree as OPML 2.0: the root's children with children are groups, the others feeds.
QByteArray exportTree(QTreeWidget* tree);

// Writes exportTree to path as userfile::write does; nullopt when written, else why not.
std::optional<QString> exportTreeToFile(QTreeWidget* tree, const QString& path);

// What an import did, in a few lines for a message box or a terminal.
QString describeImport(const ImportCounts& counts, const OpmlOutlines& outlines);

} // namespace opmltree
