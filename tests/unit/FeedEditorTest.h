/*
 * Supports the feed editor tests. The fixture writes a small feed tree to rss.xml in the temporary
 * program folder before it creates a FeedEditor, and the tests then drive the editor through
 * controls found by object name. FeedTree and its expected outline Unchanged let a test compare
 * the whole tree after an action against one string. TearDown deletes the editor before the base
 * fixture's teardown.
 */
#pragma once

#include "core/FeedList.h"
#include "feeds/FeedReader.h"
#include "feededit/FeedKeywordsDialog.h"
#include "feededit/FeedTreeMenu.h"
#include "feededit/FeedEditor.h"
#include "support/Controls.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "ticker/Ticker.h"
#include "feededit/TreeNode.h"
#include "app/Wiring.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The feed editor loaded over a small tree in rss.xml.
namespace feededitor_test {

const QString Ondravi = QStringLiteral("Ondravi");
const QString AddressTaken = QStringLiteral("此新闻地址已经添加过!");
const QString NameTaken = QStringLiteral("此新闻名称已经添加过!");
const QString NothingChecked = QStringLiteral("请至少选择一项新闻地址(在其中一项上打勾)!");
const QString Caption = QStringLiteral("新闻地址设置");

// The first arg fills %1 and %2, and the next two fill %3 and %4 in turn, so image lands in Image
// and parent in Parentkey. Key and text are inserted as they are, so they must contain no quotes
// or angle brackets.
inline QByteArray entry(const char* key, const char* text, const char* parent, int image)
{
    return QStringLiteral(R"(<NODE Expanded="-1" Key="%1" Text="%2" Tag="" Chk="0" Image="%3" SelectedImage="" Parentkey="%4"/>)")
        .arg(QString::fromUtf8(key), QString::fromUtf8(text))
        .arg(image)
        .arg(QString::fromUtf8(parent))
        .toUtf8();
}

// Each entry follows its parent, and Parentkey names the parent's Key; the top entry has an empty
// one.
const QByteArray FeedTree = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NODE>" + entry("新闻频道", "新闻频道", "", 1)
    + entry("国际新闻", "国际新闻", "新闻频道", 2) + entry("http://a", "BBC", "国际新闻", 4)
    + entry("http://b", "NPR", "国际新闻", 4) + entry("科技", "科技", "新闻频道", 2)
    + entry("http://c", "Hacker News", "科技", 4) + entry("空分类", "空分类", "新闻频道", 2) + "</NODE>";

// The outline tree() gives for FeedTree: feeds show their address keys in <> because those differ
// from their names, folders whose key equals their text show none, and the empty folder has no [].
const char* const Unchanged = "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>],空分类]";

// The tree as text: each node's name, its key in <> where it differs, its children in [].
inline QString outline(const QTreeWidgetItem* node)
{
    QString text = node->text(0);
    if (treenode::key(node) != text)
        text += u'<' + treenode::key(node) + u'>';
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << outline(node->child(i));
    return children.isEmpty() ? text : text + u'[' + children.join(u',') + u']';
}

class FeedEditorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeProgramFile(QStringLiteral("rss.xml"), FeedTree);
        // rss.xml is written first, so it is in place when the editor is constructed.
        dialog = new FeedEditor;
    }
    void TearDown() override
    {
        // dialog is a QPointer, so if a test already deleted the editor, this deletes a null
        // pointer, which does nothing.
        delete dialog;
        ProgramTest::TearDown();
    }

    // The editor's controls by their object names; a button is clicked as the user would.
    QTreeWidget* feedTree() { return child<QTreeWidget>(dialog, "feedTree"); }
    QLineEdit* nameEdit() { return child<QLineEdit>(dialog, "nameEdit"); }
    QLineEdit* addressEdit() { return child<QLineEdit>(dialog, "addressEdit"); }
    void click(const char* button) { child<QPushButton>(dialog, button)->click(); }

    QTreeWidgetItem* node(const char* key) { return treenode::findByKey(feedTree(), QString::fromUtf8(key)); }
    QString tree()
    {
        QStringList top;
        for (int i = 0; i < feedTree()->topLevelItemCount(); ++i)
            top << outline(feedTree()->topLevelItem(i));
        return top.join(u',');
    }
    QStringList checkedKeys()
    {
        QStringList keys;
        for (const QTreeWidgetItem* n : treenode::inNumberOrder(feedTree())) {
            if (treenode::isChecked(n))
                keys << treenode::key(n);
        }
        return keys;
    }
    void add(const char* selected, const char* name, const char* address)
    {
        // A null key clears the current item, so the add happens with no node selected.
        feedTree()->setCurrentItem(selected ? node(selected) : nullptr);
        nameEdit()->setText(QString::fromUtf8(name));
        addressEdit()->setText(QString::fromUtf8(address));
        click("addButton");
    }
    // Imports an OPML file and waits for the worker thread that reads it.
    void importOpml(const QString& path)
    {
        // The spy is connected before the import starts, so a finish signalled right away is not
        // missed; wait runs the event loop for up to 30 seconds.
        QSignalSpy finished(&dialog->treeMenu(), &FeedTreeMenu::importFinished);
        dialog->treeMenu().importOpml(path);
        ASSERT_TRUE(finished.wait(30000)) << qPrintable(path);
    }
    void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        // Processing events lets the window system carry out the show and activation before the
        // check.
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isActiveWindow());
    }

    QPointer<FeedEditor> dialog;
};

} // namespace feededitor_test
