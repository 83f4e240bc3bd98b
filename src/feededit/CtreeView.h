#pragma once

#include "core/XmlDocument.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Writes a tree control's nodes to a feed list file (rss.xml) and rebuilds a tree control from one.
// The file holds a root NODE element and under it one flat NODE element per node, in pre-order, each
// with Expanded, Key, Text, Tag, Chk, Image, SelectedImage and Parentkey, and Hide and Only for a
// feed with keyword lists of its own.
class CtreeView {
public:
    // The tree control to save from or load into; set it before calling either method.
    QTreeWidget* TreeView() const { return m_treeView; }
    void setTreeView(QTreeWidget* tree) { m_treeView = tree; }

    // Writes every node of the tree, replacing the file atomically. False when the file could not be
    // written (the previous file is then left whole) or no tree is set.
    bool SaveToFile(const QString& strFileName);

    // Clears the tree and rebuilds it from the file. TreeBJ is the mode word: "lb" loads every node,
    // the only mode there is; any other word leaves the tree empty. A missing or unreadable file also
    // gives an empty tree. Entries that cannot be added (a Parentkey naming no earlier node, a key
    // that is already taken) are skipped; missing attributes read as empty text. Returns why a file
    // that is there could not be read, or an empty string.
    QString LoadFromFile(const QString& strFileName, const QString& TreeBJ);

private:
    // Appends the element of one node to the root element being saved.
    void WriteTreeNode(const QTreeWidgetItem* node);

    QTreeWidget* m_treeView = nullptr;
    XmlElement m_root; // only while saving
};
