#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;
class FeedTreeMenu;

// The feed address editor "新闻地址设置": the tree of categories and named feeds read from rss.xml,
// edited here and written back whole by Save, which also rebuilds the active feed lists. Modeless;
// closing it unloads it. Its controls, by object name: the fields "nameEdit" and "addressEdit" over
// the tree "feedTree", and beside the tree the buttons "modifyButton", "addButton", "saveButton",
// "deleteButton" and "exitButton".
class FeedEditor : public QDialog {
    Q_OBJECT
public:
    FeedEditor();

    // Reloads the tree from rss.xml, discarding unsaved changes. Runs when the editor is loaded and
    // whenever the user comes back to it from another window of the program. Returns why a file that
    // is there could not be read, or an empty string.
    QString reloadFeedList();

    // The tree's context menu and its OPML and address-check entries.
    FeedTreeMenu& treeMenu() const { return *m_treeMenu; }
    // Puts a new address in place of a feed's, refusing an address another node already has.
    void replaceFeedAddress(const QString& oldAddress, const QString& newAddress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void focusWindowChanged(QWindow* window);
    // Shows the stop message for a name or address that a node already has; false when neither is taken.
    bool refuseDuplicate(const QString& name, const QString& address);
    void addNode(QTreeWidgetItem* parent, int index, const QString& key, const QString& text);

    void onNodeClicked(QTreeWidgetItem* node);
    // A category carries its new check state to the feeds directly under it.
    void onNodeChecked(QTreeWidgetItem* node);
    void onNameFieldFocused();
    void onAddressFieldFocused();
    void onModifyClicked();
    void onAddClicked();
    void onSaveClicked();
    void onDeleteClicked();
    void onExitClicked();

    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_addressEdit = nullptr;
    QTreeWidget* m_feedTree = nullptr;
    QPushButton* m_modifyButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    FeedTreeMenu* m_treeMenu = nullptr;
    bool m_reloadOnActivate = false; // another window of the program was active since this one
};
