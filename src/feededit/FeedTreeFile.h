#pragma once

#include "core/XmlDocument.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Writes a tree control's nodes to a feed list file (rss.xml) and rebuilds a tree control from one.
// The file holds a root NODE element and under it one flat NODE element per node, in pre-order, each
// with Expanded, Key, Text, Tag, Chk, Image, SelectedImage and Parentkey, and Hide and Only for a
// feed with keyword lists of its own.
class FeedTreeFile {
public:
    // The mode word that loads every node.
    static inline const QString EveryNode = QStringLiteral("lb");

    explicit FeedTreeFile(QTreeWidget* tree = nullptr) : m_tree(tree) {}

    // The tree control to save from or load into; set before calling either method.
    void setTree(QTreeWidget* tree) { m_tree = tree; }

    // Writes every node of the tree, replacing the file atomically. False when the file could not be
    // written (the previous file is then left whole) or no tree is set.
    bool save(const QString& path);

    // Clears the tree and rebuilds it from the file. mode is a mode word: EveryNode loads every node,
    // the only mode there is; any other word leaves the tree empty. A missing or unreadable file also
    // gives an empty tree. Entries that cannot be added (a Parentkey naming no earlier node, a key
    // that is already taken) are skipped; missing attributes read as empty text. Returns why a file
    // that is there could not be read, or an empty string.
    QString load(const QString& path, const QString& mode = EveryNode);

private:
    // Appends the element of one node to the root element being saved.
    void writeNode(const QTreeWidgetItem* node);

    QTreeWidget* m_tree = nullptr;
    XmlElement m_root; // only while saving
};
