#pragma once

#include "core/Opml.h"

#include <QFutureWatcher>
#include <QObject>

class QMenu;
class QPoint;
class QTreeWidgetItem;
class FeedKeywordsDialog;
class FeedReader;
class QTreeWidget;
class QWidget;
struct FeedResult;

// The context menu of the feed editor's tree and what its entries do: OPML import and export, and
// on a feed the check of its address and its own keyword lists. The editor owns it and keeps the tree edits to itself.
class FeedTreeMenu : public QObject {
    Q_OBJECT
public:
    // editor: the feed editor, which owns the menu and over which it asks; tree: the editor's tree.
    FeedTreeMenu(QWidget& editor, QTreeWidget& tree);

    QMenu* createTreeMenu(QTreeWidgetItem* node);
    void showTreeMenu(const QPoint& position);
    // Merges an OPML file into the tree as Add would and says what was added and skipped; a refused
    // file says why and leaves the tree as it was. Nothing is saved until Save. The file is read on a
    // worker thread, so the editor stays responsive; the tree changes when importFinished is emitted.
    void importOpml(const QString& path);
    // Whether an import is reading its file.
    bool isImporting() const { return m_import != nullptr; }
    // Writes the tree as shown, saved or not, to an OPML file.
    void exportOpml(const QString& path);
    // Fetches the feed's address in the background as the bar does and says what it found: the format
    // and the number of items, or why it cannot be read; for an HTML page that names feeds, it offers
    // to put the first one in place of the page's address. A newer check or closing the editor cancels it.
    void checkFeed(QTreeWidgetItem* feed);
    FeedReader* feedChecker() const { return m_checker; }
    // Opens the dialog of the feed's own keyword lists, modal to the editor; accepting it sets them on
    // the feed's node, which Save writes. The dialog, which closes itself.
    FeedKeywordsDialog* editKeywords(QTreeWidgetItem* feed);

Q_SIGNALS:
    void importFinished();
    // The user chose to put a feed a page names in place of the page's address.
    void pageFeedChosen(const QString& pageAddress, const QString& feedAddress);

private:
    void finishImport(const OpmlOutlines& outlines);
    void reportCheck(const QString& name, const QString& address, const FeedResult& result);
    // An HTML page named a feed: offers to put its address in place of the page's.
    void offerPageFeed(const QString& name, const QString& pageAddress, const QString& feedAddress);

    QWidget& m_editor;
    QTreeWidget& m_tree;
    FeedReader* m_checker = nullptr;
    QFutureWatcher<OpmlOutlines>* m_import = nullptr;
};
