#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;
class TreeImageList;
class FeedReader;
struct FeedResult;

// The feed address editor "新闻地址设置": the tree of categories and named feeds read from rss.xml,
// edited here and written back whole by Save, which also rebuilds the active feed lists. Modeless;
// closing it unloads it.
class frmrss : public QDialog {
    Q_OBJECT
public:
    frmrss();

    QLabel* Label1;
    QLineEdit* txtlb; // name
    QLabel* Label2;
    QLineEdit* txtml; // address
    QLabel* Label3;
    QTreeWidget* TreeM;
    TreeImageList* ImageList2;
    QPushButton* Command7; // Modify
    QPushButton* Command6; // Add
    QPushButton* Command2; // Save
    QPushButton* Command4; // Delete
    QPushButton* Command3; // Exit

    // Reloads the tree from rss.xml, discarding unsaved changes. Runs when the editor is loaded and
    // whenever the user comes back to it from another window of the program.
    void Form_Activate();
    void TreeM_NodeClick(QTreeWidgetItem* node);
    // A category carries its new check state to the feeds directly under it.
    void TreeM_NodeCheck(QTreeWidgetItem* node);
    void txtlb_GotFocus();
    void txtml_GotFocus();
    void Command7_Click();
    void Command6_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();

    // The tree's context menu: OPML import and export, and on a feed the check of its address.
    QMenu* createTreeMenu(QTreeWidgetItem* node);
    // Merges an OPML file into the tree as Add would and says what was added and skipped; a refused
    // file says why and leaves the tree as it was. Nothing is saved until Save.
    void ImportOpml(const QString& path);
    // Writes the tree as shown, saved or not, to an OPML file.
    void ExportOpml(const QString& path);
    // Fetches the feed's address in the background as the bar does and says what it found: the format
    // and the number of items, or why it cannot be read; for an HTML page that names feeds, it offers
    // to put the first one in place of the page's address. A newer check or closing the editor cancels it.
    void CheckFeed(QTreeWidgetItem* feed);
    FeedReader* feedChecker() const { return m_checker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showTreeMenu(const QPoint& position);
    void focusWindowChanged(QWindow* window);
    bool isRoot(const QTreeWidgetItem* node) const;
    bool isCategory(const QTreeWidgetItem* node) const;
    // Shows the stop message for a name or address that a node already has; false when neither is taken.
    bool refuseDuplicate(const QString& name, const QString& address);
    void addNode(QTreeWidgetItem* parent, int index, const QString& key, const QString& text);

    void reportCheck(const QString& name, const QString& address, const FeedResult& result);
    // An HTML page named a feed: offers to put its address in place of the page's.
    void offerPageFeed(const QString& name, const QString& pageAddress, const QString& feedAddress);

    FeedReader* m_checker = nullptr;
    bool m_reloadOnActivate = false; // another window of the program was active since this one
};
