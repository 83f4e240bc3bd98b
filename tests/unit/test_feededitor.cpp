/*
 * Drives the feed editor through the FeedEditorTest fixture: a FeedEditor built on the rss.xml the
 * fixture writes, helpers that add, click and find nodes by key, and the message boxes raised,
 * recorded in messages. tree() renders the tree as names, a feed's address in angle brackets and a
 * node's children in square brackets, the form every expected tree here is written in. The tests
 * cover layout across languages and font sizes, adding and modifying with duplicate checks, check
 * boxes carried through categories, saving and its refusals, a damaged list, reactivation and the
 * single editor the Wiring opens.
 */
#include "FeedEditorTest.h"
#include "core/Language.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>

namespace feededitor_test {

// From the top: the name field, the address field, then the tree with the buttons in a column on its
// right, Modify first and Exit last, within the tree's height.
TEST_F(FeedEditorTest, ControlsAsDesigned)
{
    EXPECT_EQ(dialog->windowTitle(), Caption);
    // The drawn size at the default font; the layout test below lets it grow but never shrink.
    EXPECT_EQ(dialog->size(), QSize(376, 446));
    dialog->show();
    const QRect list = feedTree()->geometry();
    const QRect address = addressEdit()->geometry();
    EXPECT_LT(nameEdit()->geometry().bottom(), address.top());
    EXPECT_LT(address.bottom(), list.top());
    EXPECT_EQ(address.left(), list.left());
    EXPECT_GT(list.height(), dialog->height() / 2);
    // Starts one row above the list, so the first button may begin level with the list's top; each
    // later button must start below the previous one's bottom.
    int above = list.top() - 1;
    for (const char* name : {"modifyButton", "addButton", "saveButton", "deleteButton", "exitButton"}) {
        SCOPED_TRACE(name);
        const QRect button = child<QPushButton>(dialog, name)->geometry();
        EXPECT_GT(button.left(), list.right());
        // Right edges line up with the address field, so the buttons and the field end in one
        // column.
        EXPECT_EQ(button.right(), address.right());
        EXPECT_GT(button.top(), above);
        above = button.bottom();
    }
    // The last button, Exit, still ends within the tree's height.
    EXPECT_LE(above, list.bottom());
    QPushButton* modify = child<QPushButton>(dialog, "modifyButton");
    EXPECT_EQ(modify->text(), QStringLiteral("修改(&R)"));
    // The default button, so Enter in the fields triggers Modify.
    EXPECT_TRUE(modify->isDefault());
    EXPECT_EQ(tree(), QString::fromUtf8(Unchanged)) << "loaded from rss.xml";
}

// The layout makes room for the captions of either language and for a large font: the window grows
// where the drawn size is too small, and no control covers another or cuts its caption.
TEST_F(FeedEditorTest, TheLayoutFitsEitherLanguageAndALargeFont)
{
    const QFont font = QApplication::font();
    // Restores the application font when the test leaves, even after a failed assertion, so later
    // tests see the normal size.
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(font); });
    QFont large = font;
    large.setPointSize(24);
    // The source language followed by every translation, each at the normal font and at 24 points.
    for (const QString& language : QStringList{language::source()} + language::translated()) {
        for (const QFont& shown : {font, large}) {
            SCOPED_TRACE(language.toStdString() + " " + std::to_string(shown.pointSize()) + "pt");
            language::install(language);
            QApplication::setFont(shown);
            // Built anew after the language and font change, so its captions and layout come from
            // them.
            delete dialog;
            dialog = new FeedEditor;
            dialog->show();
            EXPECT_GE(dialog->width(), 376);
            EXPECT_GE(dialog->height(), 446);
            expectLaidOutWhole(*dialog);
        }
    }
}

// From the cases: a selected root gets a new category at its end, the address ignored; a selected
// category gets a feed at its end; a selected feed gets the new one right after it. An empty name,
// a missing address under a category or feed, or no selection adds nothing. Names compare
// case-sensitively, and the duplicate check runs before the selection is looked at, so a taken
// name is refused even with nothing selected.
TEST_F(FeedEditorTest, AddPlacesByTheSelectedNodeAfterTheDuplicateCheck)
{
    const struct {
        const char* what;
        const char* selected;
        const char* name;
        const char* address;
        const char* expected;
        const QString* message;
    } cases[] = {
        {"empty name", "http://a", "", "http://new", Unchanged, nullptr},
        {"root: a category, address ignored", "新闻频道", "体育", "http://ignored",
         "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>],空分类,体育]", nullptr},
        {"category: a feed at its end", "国际新闻", "RFI", "http://r",
         "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>,RFI<http://r>],科技[Hacker News<http://c>],空分类]", nullptr},
        {"category without address", "国际新闻", "RFI", "", Unchanged, nullptr},
        {"feed: right after it", "http://a", "RFI", "http://r",
         "新闻频道[国际新闻[BBC<http://a>,RFI<http://r>,NPR<http://b>],科技[Hacker News<http://c>],空分类]", nullptr},
        {"feed without address", "http://a", "RFI", "", Unchanged, nullptr},
        {"case-different name", "http://c", "hacker news", "http://h",
         "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>,hacker news<http://h>],空分类]",
         nullptr},
        {"nothing selected", nullptr, "RFI", "http://r", Unchanged, nullptr},
        {"address taken", "http://a", "RFI", "http://b", Unchanged, &AddressTaken},
        {"name taken", "http://a", "NPR", "http://r", Unchanged, &NameTaken},
        {"category name taken", "新闻频道", "科技", "", Unchanged, &NameTaken},
        {"name of node 3 before address of node 4", "http://a", "BBC", "http://b", Unchanged, &NameTaken},
        {"address of node 3 before name of node 4", "http://a", "NPR", "http://a", Unchanged, &AddressTaken},
        {"duplicate refused with nothing selected", nullptr, "NPR", "http://r", Unchanged, &NameTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->reloadFeedList();
        messages.clear();
        add(c.selected, c.name, c.address);
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
        // A null message means the case must raise no box at all.
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, *c.message);
            EXPECT_EQ(messages[0].icon, MessageIcon::Stop);
            EXPECT_EQ(messages[0].title, Ondravi);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

// A new category shows the group picture, a new feed the feed picture, wherever it is added.
TEST_F(FeedEditorTest, NewNodesShowTheirKindsPicture)
{
    const struct {
        const char* selected;
        const char* name;
        const char* address;
        const char* key;
        int picture;
    } cases[] = {
        {"新闻频道", "体育", "", "体育", treenode::GroupPicture},
        {"科技", "Slashdot", "http://s", "http://s", treenode::FeedPicture},
        {"http://a", "RFI", "http://r", "http://r", treenode::FeedPicture},
    };
    // A category's key is its name and a feed's its address, which is how node finds each new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        add(c.selected, c.name, c.address);
        ASSERT_NE(node(c.key), nullptr);
        EXPECT_EQ(treenode::image(node(c.key)), c.picture);
    }
}

TEST_F(FeedEditorTest, DuplicateCheckFollowsCreationOrderNotPlace)
{
    add("http://a", "RFI", "http://r"); // shown before NPR, created after it
    ASSERT_EQ(tree(),
              QStringLiteral(
                  "新闻频道[国际新闻[BBC<http://a>,RFI<http://r>,NPR<http://b>],科技[Hacker News<http://c>],空分类]"));
    EXPECT_EQ(treenode::image(node("http://r")), treenode::FeedPicture);
    // A new feed starts unchecked.
    EXPECT_FALSE(treenode::isChecked(node("http://r")));

    add("http://a", "RFI", "http://b");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, AddressTaken);
}

TEST_F(FeedEditorTest, ClickingANodeFillsTheFieldsOnlyForFeeds)
{
    // Shown, so the items have real rectangles for the mouse click to hit.
    dialog->show();
    const struct {
        const char* key;
        const char* name;
        const char* address;
        bool modify;
    } cases[] = {
        {"http://b", "NPR", "http://b", true},
        {"科技", "", "", false},
        {"http://c", "Hacker News", "http://c", true},
        {"新闻频道", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QRect place = feedTree()->visualItemRect(node(c.key));
        QTest::mouseClick(feedTree()->viewport(), Qt::LeftButton, {}, place.center());
        // A feed fills both fields and enables Modify; a category or the root empties them and
        // disables it.
        EXPECT_EQ(nameEdit()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(addressEdit()->text(), QString::fromUtf8(c.address));
        EXPECT_EQ(child<QPushButton>(dialog, "modifyButton")->isEnabled(), c.modify);
    }
}

TEST_F(FeedEditorTest, ClickingAFieldSelectsItsWholeText)
{
    // Active, so the clicked field gets focus as it would for the user.
    activate(dialog);
    for (QLineEdit* field : {nameEdit(), addressEdit()}) {
        SCOPED_TRACE(qPrintable(field->objectName()));
        field->setText(QStringLiteral("旧的文字"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        // Lets any work queued by the click run before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(field->selectedText(), QStringLiteral("旧的文字"));
    }
}

TEST_F(FeedEditorTest, ModifyChangesAFeedButNeverToAnotherNodesAddress)
{
    // Moving BBC to NPR's address is refused with the taken-address box and leaves the tree as it
    // was.
    feedTree()->setCurrentItem(node("http://a"));
    nameEdit()->setText(QStringLiteral("BBC 中文"));
    addressEdit()->setText(QStringLiteral("http://b"));
    click("modifyButton");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, AddressTaken);
    EXPECT_EQ(messages[0].title, Ondravi);
    EXPECT_EQ(tree(), QString::fromUtf8(Unchanged));

    addressEdit()->setText(QStringLiteral("http://zh"));
    click("modifyButton");
    addressEdit()->setText(QStringLiteral("http://zh")); // its own address again: a new name only
    nameEdit()->setText(QStringLiteral("BBC 中文网"));
    click("modifyButton");
    EXPECT_EQ(tree(), QStringLiteral("新闻频道[国际新闻[BBC 中文网<http://zh>,NPR<http://b>],科技[Hacker News<http://c>],空分类]"));

    feedTree()->setCurrentItem(node("科技")); // selected without a click
    // Modify with a category selected changes nothing and raises no box: the count stays at the
    // one from the start.
    click("modifyButton");
    EXPECT_TRUE(node("科技"));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FeedEditorTest, CheckingACategoryCarriesItsFeeds)
{
    add("国际新闻", "RFI", "http://r"); // added since the dialog opened
    const struct {
        const char* key;
        Qt::CheckState state;
        QStringList checked;
    } steps[] = {
        {"国际新闻",
         Qt::Checked,
         {QStringLiteral("国际新闻"), QStringLiteral("http://a"), QStringLiteral("http://b"),
          QStringLiteral("http://r")}},
        {"http://b",
         Qt::Unchecked,
         {QStringLiteral("国际新闻"), QStringLiteral("http://a"), QStringLiteral("http://r")}},
        {"国际新闻", Qt::Unchecked, {}},
        {"新闻频道", Qt::Checked, {QStringLiteral("新闻频道")}},
        {"空分类", Qt::Checked, {QStringLiteral("新闻频道"), QStringLiteral("空分类")}},
        {"http://c", Qt::Checked, {QStringLiteral("新闻频道"), QStringLiteral("http://c"), QStringLiteral("空分类")}},
    };
    // Checking a category checks each of its feeds, one added since opening included; unchecking
    // one feed leaves the category checked; unchecking the category clears them all; the root and
    // a single feed check alone, carried neither to children nor to a parent. Keys come in tree
    // order.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        node(step.key)->setCheckState(0, step.state); // what the tree does when the box is clicked
        EXPECT_EQ(checkedKeys(), step.checked);
    }
}

TEST_F(FeedEditorTest, SaveWritesTheTreeAndRebuildsTheActiveLists)
{
    const struct {
        const char* checked;
        QStringList urls;
        QStringList names;
        QStringList parents;
    } cases[] = {
        {"http://b", {QStringLiteral("http://b")}, {QStringLiteral("NPR")}, {QStringLiteral("国际新闻")}},
        // The root and the groups are no addresses to fetch.
        {"新闻频道", {QString()}, {QString()}, {QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        // A fresh rss.xml and a fresh editor for each case, so the first case's save does not
        // carry into the second.
        writeProgramFile(QStringLiteral("rss.xml"), FeedTree);
        delete dialog;
        dialog = new FeedEditor;
        dialog->show();
        add("http://a", "新闻 1", "http://n1");
        // Only this node is checked: the added feed reaches the file but not the active lists.
        node(c.checked)->setCheckState(0, Qt::Checked);
        click("saveButton");

        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(dialog->isVisible()) << "closed after saving";
        // One entry per checked feed in each list: its address, its name and its category's name.
        EXPECT_EQ(feedLists().FeedUrls, c.urls);
        EXPECT_EQ(feedLists().FeedNames, c.names);
        EXPECT_EQ(feedLists().FeedParents, c.parents);
        // The saved node carries its address as Key and its name as Text.
        EXPECT_TRUE(readFile(programFile(QStringLiteral("rss.xml"))).contains("Key=\"http://n1\" Text=\"新闻 1\""));
    }
}

TEST_F(FeedEditorTest, SaveRefusesATreeWithoutChecksAndKeepsTheFile)
{
    dialog->show();
    feedTree()->setCurrentItem(node("国际新闻"));
    // Deleting a category removes its feeds with it.
    click("deleteButton");
    EXPECT_EQ(tree(), QStringLiteral("新闻频道[科技[Hacker News<http://c>],空分类]")) << "a category goes with its feeds";

    // Refused with an information box titled with the editor's caption; rss.xml stays byte for
    // byte and the dialog stays open.
    click("saveButton");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, NothingChecked);
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages[0].title, Caption);
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
    EXPECT_TRUE(dialog->isVisible());

    // A checked root that is then deleted leaves nothing to save, and Save is refused in the same
    // way.
    node("新闻频道")->setCheckState(0, Qt::Checked);
    feedTree()->setCurrentItem(node("新闻频道"));
    click("deleteButton");
    EXPECT_EQ(feedTree()->topLevelItemCount(), 0) << "deleting the root empties the tree";
    click("saveButton");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, NothingChecked);
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
}

TEST_F(FeedEditorTest, FailedSaveWarnsAndStaysOpen)
{
    dialog->show();
    node("http://a")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("rss.xml"))));
    // A directory where rss.xml was makes the write fail; the message carries the path and the
    // system's text for EISDIR.
    ASSERT_TRUE(QDir().mkdir(programFile(QStringLiteral("rss.xml")))); // cannot be replaced by a file
    click("saveButton");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].text, QStringLiteral("无法写入 %1:%2\n新闻地址没有保存!")
                                    .arg(programFile(QStringLiteral("rss.xml")), QString::fromLocal8Bit(std::strerror(EISDIR))));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QStringLiteral("")}) << "the active lists stay as they were";
}

// A damaged list opens as an empty tree, and the editor says why and what Save would do.
TEST_F(FeedEditorTest, DamagedListIsNamedWhenTheEditorOpens)
{
    delete dialog;
    const QString path = writeProgramFile(QStringLiteral("rss.xml"), "<NODE>\n<NODE Key=\"x\">");
    dialog = new FeedEditor;
    dialog->show();
    // Runs queued events, so the warning raised on opening is recorded before the checks.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("无法读取新闻地址文件 %1:不是格式正确的 XML 文件(第 2 行第 14 列出错)\n"
                                               "编辑器从空的列表开始;按“保存”会用这里的列表替换这个文件。").arg(path));
    EXPECT_EQ(feedTree()->topLevelItemCount(), 0);
    EXPECT_EQ(readFile(path), "<NODE>\n<NODE Key=\"x\">");
}

TEST_F(FeedEditorTest, ComingBackFromAnotherProgramWindowDiscardsUnsavedEdits)
{
    const struct {
        const char* what;
        Qt::WindowModality modality;
        const char* expected;
    } cases[] = {
        {"the bar", Qt::NonModal, Unchanged},
        {"a message box", Qt::ApplicationModal,
         "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>],空分类,体育]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloaded at the start of each case, so the case before leaves no edit behind.
        dialog->reloadFeedList();
        activate(dialog);
        add("新闻频道", "体育", "");
        QWidget other;
        other.setWindowModality(c.modality);
        // Another window takes activation and the editor gets it back: coming from a non-modal
        // window such as the bar drops the unsaved category by reloading, while coming from a
        // modal one such as a message box keeps it.
        activate(&other);
        other.hide();
        activate(dialog);
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
    }
}

TEST_F(FeedEditorTest, OneEditorOpensOnTopAndClosingUnloadsIt)
{
    // This test uses the editor the Wiring opens, not the fixture's.
    delete dialog;
    Ticker ticker;
    Wiring wiring(ticker);
    wiring.openFeedEditor();
    QPointer<FeedEditor> first = wiring.feedEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);

    QTreeWidget* tree = child<QTreeWidget>(first, "feedTree");
    tree->setCurrentItem(treenode::findByKey(tree, QStringLiteral("新闻频道")));
    child<QPushButton>(first, "deleteButton")->click();
    QWidget other;
    activate(&other);
    wiring.openFeedEditor(); // brought forward: reloaded
    EXPECT_EQ(wiring.feedEditor(), first);
    // The reload brings back the deleted root: one top-level node again.
    EXPECT_EQ(tree->topLevelItemCount(), 1);

    child<QPushButton>(first, "exitButton")->click();
    // Exit clears the Wiring's pointer at once, while the widget itself goes only when deferred
    // deletes run.
    EXPECT_EQ(wiring.feedEditor(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "unloaded";
    // Opening again after that makes a new editor.
    wiring.openFeedEditor();
    EXPECT_TRUE(wiring.feedEditor()); // the wiring frees it
}

} // namespace feededitor_test
