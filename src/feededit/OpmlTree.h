#pragma once

#include "core/Opml.h"

#include <QByteArray>
#include <QString>

class QTreeWidget;

// OPML import into and export from the feed editor's tree, whose node 1 is the root, the root's
// children the groups and their children the feeds.
namespace opmltree {

struct ImportCounts {
    int groupsAdded = 0;
    int groupsMerged = 0; // a group of that name was there already and took the new feeds
    int feedsAdded = 0;
    int feedsSkipped = 0; // address already in the tree, under a name taken by another node, or not http
};

// Adds the outlines to the tree as Add would (unchecked, picture 2): groups under the root, merged
// into a group of the same name; feeds under their group or under the root. An address already in the
// tree is skipped. An empty tree first gets a root. The tree is changed only here, after the file has
// been read whole, so a refused file leaves it untouched.
ImportCounts importOutlines(QTreeWidget* tree, const OpmlOutlines& outlines);

// The tree as OPML 2.0: the root's children with children are groups, the others feeds.
QByteArray exportTree(QTreeWidget* tree);

// Writes exportTree to path, replacing it atomically; false when it could not be written.
bool exportTreeToFile(QTreeWidget* tree, const QString& path);

// What an import did, in a few lines for a message box or a terminal.
QString describeImport(const ImportCounts& counts, const OpmlOutlines& outlines);

} // namespace opmltree
