#include "Wiring.h"
#include "FeedList.h"
#include "TreeNode.h"
#include "frmrss.h"
#include "support/TestHttpServer.h"
#include "FeedReader.h"
#include "support/TestEnvironment.h"
#include "Ticker.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString Ondravi = QStringLiteral("Ondravi");
const QString AddressTaken = QStringLiteral("此新闻地址已经添加过!");
const QString NameTaken = QStringLiteral("此新闻名称已经添加过!");
const QString NothingChecked = QStringLiteral("请至少选择一项新闻地址(在其中一项上打勾)!");
const QString Caption = QStringLiteral("新闻地址设置");

QByteArray entry(const char* key, const char* text, const char* parent, int image)
{
    return QStringLiteral(R"(<NODE Expanded="-1" Key="%1" Text="%2" Tag="" Chk="0" Image="%3" SelectedImage="" Parentkey="%4"/>)")
        .arg(QString::fromUtf8(key), QString::fromUtf8(text))
        .arg(image)
        .arg(QString::fromUtf8(parent))
        .toUtf8();
}

const QByteArray FeedTree = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NODE>" + entry("新闻频道", "新闻频道", "", 1)
    + entry("国际新闻", "国际新闻", "新闻频道", 2) + entry("http://a", "BBC", "国际新闻", 4)
    + entry("http://b", "NPR", "国际新闻", 4) + entry("科技", "科技", "新闻频道", 2)
    + entry("http://c", "Hacker News", "科技", 4) + entry("空分类", "空分类", "新闻频道", 2) + "</NODE>";

const char* const Unchanged = "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>],空分类]";

// The tree as text: each node's name, its key in <> where it differs, its children in [].
QString outline(const QTreeWidgetItem* node)
{
    QString text = node->text(0);
    if (treenode::key(node) != text)
        text += '<' + treenode::key(node) + '>';
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << outline(node->child(i));
    return children.isEmpty() ? text : text + '[' + children.join(',') + ']';
}

class FeedEditorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeProgramFile(QStringLiteral("rss.xml"), FeedTree);
        dialog = new frmrss;
    }
    void TearDown() override
    {
        delete dialog;
        ProgramTest::TearDown();
    }

    QTreeWidgetItem* node(const char* key) { return treenode::findByKey(dialog->TreeM, QString::fromUtf8(key)); }
    QString tree()
    {
        QStringList top;
        for (int i = 0; i < dialog->TreeM->topLevelItemCount(); ++i)
            top << outline(dialog->TreeM->topLevelItem(i));
        return top.join(',');
    }
    QStringList checkedKeys()
    {
        QStringList keys;
        for (const QTreeWidgetItem* n : treenode::inNumberOrder(dialog->TreeM)) {
            if (treenode::isChecked(n))
                keys << treenode::key(n);
        }
        return keys;
    }
    void add(const char* selected, const char* name, const char* address)
    {
        dialog->TreeM->setCurrentItem(selected ? node(selected) : nullptr);
        dialog->txtlb->setText(QString::fromUtf8(name));
        dialog->txtml->setText(QString::fromUtf8(address));
        dialog->Command6_Click();
    }
    void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isActiveWindow());
    }

    QPointer<frmrss> dialog;
};

TEST_F(FeedEditorTest, ControlsAsDesigned)
{
    EXPECT_EQ(dialog->windowTitle(), Caption);
    EXPECT_EQ(dialog->size(), QSize(376, 446));
    EXPECT_EQ(dialog->TreeM->geometry(), QRect(11, 119, 249, 317));
    EXPECT_EQ(dialog->txtml->geometry(), QRect(10, 66, 356, 19));
    EXPECT_EQ(dialog->Command3->geometry(), QRect(276, 379, 87, 26));
    EXPECT_EQ(dialog->Command7->text(), QStringLiteral("修改(&R)"));
    EXPECT_TRUE(dialog->Command7->isDefault());
    EXPECT_EQ(tree(), Unchanged) << "loaded from rss.xml";
}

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
        dialog->Form_Activate();
        messages.clear();
        add(c.selected, c.name, c.address);
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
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

TEST_F(FeedEditorTest, DuplicateCheckFollowsCreationOrderNotPlace)
{
    add("http://a", "RFI", "http://r"); // shown before NPR, created after it
    ASSERT_EQ(tree(), "新闻频道[国际新闻[BBC<http://a>,RFI<http://r>,NPR<http://b>],科技[Hacker News<http://c>],空分类]");
    EXPECT_EQ(treenode::image(node("http://r")), 2);
    EXPECT_FALSE(treenode::isChecked(node("http://r")));

    add("http://a", "RFI", "http://b");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, AddressTaken);
}

TEST_F(FeedEditorTest, ClickingANodeFillsTheFieldsOnlyForFeeds)
{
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
        const QRect place = dialog->TreeM->visualItemRect(node(c.key));
        QTest::mouseClick(dialog->TreeM->viewport(), Qt::LeftButton, {}, place.center());
        EXPECT_EQ(dialog->txtlb->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(dialog->txtml->text(), QString::fromUtf8(c.address));
        EXPECT_EQ(dialog->Command7->isEnabled(), c.modify);
    }
}

TEST_F(FeedEditorTest, ClickingAFieldSelectsItsWholeText)
{
    activate(dialog);
    for (QLineEdit* field : {dialog->txtlb, dialog->txtml}) {
        SCOPED_TRACE(qPrintable(field->objectName()));
        field->setText(QStringLiteral("旧的文字"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        EXPECT_EQ(field->selectedText(), QStringLiteral("旧的文字"));
    }
}

TEST_F(FeedEditorTest, ModifyChangesAFeedButNeverToAnotherNodesAddress)
{
    dialog->TreeM->setCurrentItem(node("http://a"));
    dialog->txtlb->setText(QStringLiteral("BBC 中文"));
    dialog->txtml->setText(QStringLiteral("http://b"));
    dialog->Command7_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, AddressTaken);
    EXPECT_EQ(messages[0].title, Ondravi);
    EXPECT_EQ(tree(), Unchanged);

    dialog->txtml->setText(QStringLiteral("http://zh"));
    dialog->Command7_Click();
    dialog->txtml->setText(QStringLiteral("http://zh")); // its own address again: a new name only
    dialog->txtlb->setText(QStringLiteral("BBC 中文网"));
    dialog->Command7_Click();
    EXPECT_EQ(tree(), "新闻频道[国际新闻[BBC 中文网<http://zh>,NPR<http://b>],科技[Hacker News<http://c>],空分类]");

    dialog->TreeM->setCurrentItem(node("科技")); // selected without a click
    dialog->Command7_Click();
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
        {"国际新闻", Qt::Checked, {"国际新闻", "http://a", "http://b", "http://r"}},
        {"http://b", Qt::Unchecked, {"国际新闻", "http://a", "http://r"}},
        {"国际新闻", Qt::Unchecked, {}},
        {"新闻频道", Qt::Checked, {"新闻频道"}},
        {"空分类", Qt::Checked, {"新闻频道", "空分类"}},
        {"http://c", Qt::Checked, {"新闻频道", "http://c", "空分类"}},
    };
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
        {"http://b", {"http://b"}, {"NPR"}, {"国际新闻"}},
        {"新闻频道", {"新闻频道"}, {"新闻频道"}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        writeProgramFile(QStringLiteral("rss.xml"), FeedTree);
        delete dialog;
        dialog = new frmrss;
        dialog->show();
        add("http://a", "新闻 1", "http://n1");
        node(c.checked)->setCheckState(0, Qt::Checked);
        dialog->Command2_Click();

        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(dialog->isVisible()) << "closed after saving";
        EXPECT_EQ(feedLists().FeedUrls, c.urls);
        EXPECT_EQ(feedLists().FeedNames, c.names);
        EXPECT_EQ(feedLists().FeedParents, c.parents);
        EXPECT_TRUE(readFile(programFile(QStringLiteral("rss.xml"))).contains("Key=\"http://n1\" Text=\"新闻 1\""));
    }
}

TEST_F(FeedEditorTest, SaveRefusesATreeWithoutChecksAndKeepsTheFile)
{
    dialog->show();
    dialog->TreeM->setCurrentItem(node("国际新闻"));
    dialog->Command4_Click();
    EXPECT_EQ(tree(), "新闻频道[科技[Hacker News<http://c>],空分类]") << "a category goes with its feeds";

    dialog->Command2_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, NothingChecked);
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages[0].title, Caption);
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
    EXPECT_TRUE(dialog->isVisible());

    node("新闻频道")->setCheckState(0, Qt::Checked);
    dialog->TreeM->setCurrentItem(node("新闻频道"));
    dialog->Command4_Click();
    EXPECT_EQ(dialog->TreeM->topLevelItemCount(), 0) << "deleting the root empties the tree";
    dialog->Command2_Click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, NothingChecked);
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
}

TEST_F(FeedEditorTest, FailedSaveWarnsAndStaysOpen)
{
    dialog->show();
    node("http://a")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("rss.xml"))));
    ASSERT_TRUE(QDir().mkdir(programFile(QStringLiteral("rss.xml")))); // cannot be replaced by a file
    dialog->Command2_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(feedLists().FeedUrls, QStringList{""}) << "the active lists stay as they were";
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
        dialog->Form_Activate();
        activate(dialog);
        add("新闻频道", "体育", "");
        QWidget other;
        other.setWindowModality(c.modality);
        activate(&other);
        other.hide();
        activate(dialog);
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
    }
}

TEST_F(FeedEditorTest, OneEditorOpensOnTopAndClosingUnloadsIt)
{
    delete dialog;
    Ticker ticker;
    Wiring wiring(ticker);
    wiring.openFeedEditor();
    QPointer<frmrss> first = wiring.feedEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);

    first->TreeM->setCurrentItem(treenode::findByKey(first->TreeM, QStringLiteral("新闻频道")));
    first->Command4_Click();
    QWidget other;
    activate(&other);
    wiring.openFeedEditor(); // brought forward: reloaded
    EXPECT_EQ(wiring.feedEditor(), first);
    EXPECT_EQ(first->TreeM->topLevelItemCount(), 1);

    first->Command3_Click();
    EXPECT_EQ(wiring.feedEditor(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "unloaded";
    wiring.openFeedEditor();
    EXPECT_TRUE(wiring.feedEditor()); // the wiring frees it
}

// OPML import merges into the tree as Add would: unchecked, groups merged by name, addresses already
// there skipped; nothing reaches rss.xml before Save.
TEST_F(FeedEditorTest, OpmlImportMergesIntoTheTreeUntilSave)
{
    const QString path = writeProgramFile(QStringLiteral("in.opml"), R"(<opml version="2.0"><body>
        <outline text="Top" xmlUrl="http://f"/>
        <outline text="科技">
          <outline text="Again" xmlUrl="http://c"/>
          <outline text="D" xmlUrl="http://d"/>
        </outline>
        <outline text="新组"><outline text="E" xmlUrl="http://e"/><outline text="X" xmlUrl="file:///x"/></outline>
        </body></opml>)");
    dialog->ImportOpml(path);

    EXPECT_EQ(tree(), "新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>,D<http://d>],"
                      "空分类,Top<http://f>,新组[E<http://e>]]");
    EXPECT_TRUE(checkedKeys().isEmpty());
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("新增 1 个分组、3 个新闻地址;合并 1 个同名分组;跳过 2 个新闻地址。\n")))
        << qPrintable(messages[0].text);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("file:///x")));

    node("http://d")->setCheckState(0, Qt::Checked);
    dialog->Command2_Click();
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QStringLiteral("http://d")});
}

TEST_F(FeedEditorTest, RefusedOpmlLeavesTheTreeAsItWas)
{
    const std::pair<const char*, QString> cases[] = {
        {"entity", writeProgramFile(QStringLiteral("dtd.opml"),
                                    R"(<!DOCTYPE opml [<!ENTITY x "y">]><opml><body><outline text="&x;" xmlUrl="http://z"/></body></opml>)")},
        {"missing", programFile(QStringLiteral("missing.opml"))},
    };
    for (const auto& [name, path] : cases) {
        messages.clear();
        dialog->ImportOpml(path);
        EXPECT_EQ(tree(), Unchanged) << name;
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation) << name;
    }
}

TEST_F(FeedEditorTest, OpmlImportIntoAnEmptyListMakesARoot)
{
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("rss.xml"))));
    dialog->Form_Activate();
    dialog->ImportOpml(writeProgramFile(QStringLiteral("in.opml"),
                                        R"(<opml><body><outline text="G"><outline text="A" xmlUrl="http://a"/></outline></body></opml>)"));
    EXPECT_EQ(tree(), "新闻频道[G[A<http://a>]]");
}

// Export writes the tree as shown, unsaved additions included; an import of it adds nothing.
TEST_F(FeedEditorTest, OpmlExportWritesTheTreeAsShown)
{
    add("科技", "新的", "https://new.example/rss");
    const QString path = programFile(QStringLiteral("out.opml"));
    dialog->ExportOpml(path);
    const QString written = QString::fromUtf8(readFile(path));
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline text="科技" title="科技">)"))) << qPrintable(written);
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline type="rss" text="新的" title="新的" xmlUrl="https://new.example/rss" />)")));
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline text="空分类" title="空分类" />)")));

    const QString before = tree();
    dialog->ImportOpml(path);
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("新增 0 个分组、0 个新闻地址;合并 3 个同名分组;跳过 4 个新闻地址。")))
        << qPrintable(messages.back().text);

    messages.clear();
    dialog->ExportOpml(folder.path()); // a folder cannot be replaced by a file
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
}


// The check fetches in the background as the bar does; the editor's event loop keeps running meanwhile.
TEST_F(FeedEditorTest, FeedCheckSaysWhatTheAddressServes)
{
    TestHttpServer server;
    server.route("/feed", TestHttpServer::Response::ok(
                              "<rss version=\"2.0\"><channel><item><title>A</title></item><item><title>B</title></item>"
                              "</channel></rss>"));
    server.route("/page", TestHttpServer::Response::ok("<html><body>no feed</body></html>", "text/html"));
    server.route("/gone", TestHttpServer::Response::withStatus(404));
    const std::pair<const char*, QString> cases[] = {
        {"/feed", QStringLiteral("「BBC」可以读取:RSS 2.0 格式,2 条新闻。")},
        {"/page", QStringLiteral("「BBC」无法读取:该频道内容为空!请更换新闻地址!\n原因:not an RSS or Atom feed")},
        {"/gone", QStringLiteral("「BBC」无法读取:未检测到新闻地址,请检查网络连接是否正常!\n原因:HTTP 404")},
    };
    QTreeWidgetItem* bbc = node("http://a");
    for (const auto& [path, expected] : cases) {
        messages.clear();
        treenode::setKey(bbc, server.url(QLatin1String(path)).toString());
        dialog->CheckFeed(bbc);
        EXPECT_TRUE(messages.empty()) << "reported before the answer came";
        QSignalSpy finished(dialog->feedChecker(), &FeedReader::finished);
        ASSERT_TRUE(finished.wait(10000)) << path;
        ASSERT_EQ(messages.size(), 1u) << path;
        EXPECT_EQ(messages[0].text, expected);
    }
}

// A page that names feeds: the first one may take the page's place, unless another node has it.
TEST_F(FeedEditorTest, FeedCheckOffersTheFeedAnHtmlPageNames)
{
    TestHttpServer server;
    server.route("/page", TestHttpServer::Response::ok(
                              R"(<html><head><link rel="alternate" type="application/rss+xml" href="/first.xml">)"
                              R"(<link rel="alternate" type="application/atom+xml" href="http://b"></head></html>)",
                              "text/html"));
    const QString page = server.url(QStringLiteral("/page")).toString();
    const QString first = server.url(QStringLiteral("/first.xml")).toString();
    struct Case {
        bool answer;
        const char* takenBy; // a node that already has the feed's address, or null
        QString keyAfter;
        size_t messagesAfter;
    };
    const Case cases[] = {
        {true, nullptr, first, 0},
        {false, nullptr, page, 0},
        {true, "http://c", page, 1}, // "此新闻地址已经添加过!"
    };
    for (const Case& c : cases) {
        dialog->Form_Activate();
        messages.clear();
        QStringList questions;
        seams::setQuestionHandler([&](const QString& text, const QString&, QObject*) {
            questions << text;
            return c.answer;
        });
        QTreeWidgetItem* bbc = node("http://a");
        treenode::setKey(bbc, page);
        if (c.takenBy)
            treenode::setKey(node(c.takenBy), first);
        dialog->CheckFeed(bbc);
        QSignalSpy finished(dialog->feedChecker(), &FeedReader::finished);
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(first)) << qPrintable(questions[0]);
        EXPECT_EQ(treenode::key(bbc), c.keyAfter);
        EXPECT_EQ(messages.size(), c.messagesAfter);
    }
}

TEST_F(FeedEditorTest, TheContextMenuOffersTheCheckOnFeedsOnly)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"http://a", {"检测新闻地址", "", "导入 OPML…", "导出 OPML…"}},
        {"科技", {"导入 OPML…", "导出 OPML…"}},
        {"新闻频道", {"导入 OPML…", "导出 OPML…"}},
    };
    for (const auto& [key, expected] : cases) {
        std::unique_ptr<QMenu> menu(dialog->createTreeMenu(node(key)));
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        EXPECT_EQ(texts, expected) << key;
    }
}

} // namespace
