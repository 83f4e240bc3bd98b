#pragma once

#include "core/KeywordLists.h"

#include <QString>
#include <Qt>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The attributes a tree control's node carries beside its text and check mark, kept in item data
// roles of column 0, and the node numbers: nodes are numbered in the order they were created, so the
// first node read from rss.xml (the root) is node 1 for as long as it exists.
namespace treenode {

enum Role : int {
    KeyRole = Qt::UserRole,   // unique within the tree when not empty
    TagRole,                  // free text
    ImageRole,                // picture number, 1-based; 0 for none
    SelectedImageRole,        // picture shown while selected; 0 for none
    CreationRole,             // creation serial, which orders the node numbers
    KeywordsRole,             // the feed's own keyword lists (KeywordLists); none: the global ones
};

// Pictures of the editor's image list, by number.
constexpr int RootPicture = 1;
constexpr int GroupPicture = 2; // a closed group
constexpr int FeedPicture = 4;

// What a new node starts with.
struct NodeData {
    QString key;
    QString text;
    QString tag;
    int image = 0;
    int selectedImage = 0;
    bool checked = false;
};

// Creates a checkable node of tree, numbered as the tree's newest, that the caller adds to the tree
// (many at once are added faster than one by one).
QTreeWidgetItem* create(QTreeWidget* tree, const NodeData& data);
// Creates a checkable node and inserts it at position index among the children of parent (among the
// top-level nodes when parent is null). Keys are not checked for uniqueness here.
QTreeWidgetItem* insert(QTreeWidget* tree, QTreeWidgetItem* parent, int index, const NodeData& data);

QString key(const QTreeWidgetItem* node);
// The root is the tree's first node; its children are the groups, their children the feeds.
bool isRoot(QTreeWidget* tree, const QTreeWidgetItem* node);
bool isGroup(QTreeWidget* tree, const QTreeWidgetItem* node);
void setKey(QTreeWidgetItem* node, const QString& key);
QString tag(const QTreeWidgetItem* node);
int image(const QTreeWidgetItem* node);
int selectedImage(const QTreeWidgetItem* node);
bool isChecked(const QTreeWidgetItem* node);
std::optional<KeywordLists> keywords(const QTreeWidgetItem* node);
void setKeywords(QTreeWidgetItem* node, const std::optional<KeywordLists>& keywords);

// Every node of the tree, node 1 first.
std::vector<QTreeWidgetItem*> inNumberOrder(QTreeWidget* tree);
// Node 1, or null for an empty tree.
QTreeWidgetItem* first(QTreeWidget* tree);
// The node with the given non-empty key, or null.
QTreeWidgetItem* findByKey(QTreeWidget* tree, const QString& key);

} // namespace treenode
