/*
 * Drives the feed editor's tree menu through the FeedEditorTest fixture: OPML import and export,
 * the background feed check, the context menu and a feed's own keyword lists. Each test acts on
 * the dialog's tree and reads back its shape with tree(), the collected message boxes in messages,
 * and rss.xml on disk. Every change stays on the tree until the Save button writes the checked
 * feeds, so several tests compare rss.xml with the fixture's FeedTree to show that nothing was
 * written early. Background work is awaited with a QSignalSpy, whose wait runs the event loop
 * until the signal comes.
 */
#include "FeedEditorTest.h"

namespace feededitor_test {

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
    importOpml(path);

    EXPECT_EQ(tree(), QStringLiteral("新闻频道[国际新闻[BBC<http://a>,NPR<http://b>],科技[Hacker News<http://c>,D<http://d>],"
                                     "空分类,导入的新闻[Top<http://f>],新组[E<http://e>]]"))
        << "a feed outside any group of the file gets a group of its own";
    // Imported feeds arrive unchecked, so the checked set stays empty until the user ticks one.
    EXPECT_TRUE(checkedKeys().isEmpty());
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("新增 2 个分组、3 个新闻地址;合并 1 个同名分组;跳过 2 个新闻地址。\n")))
        << qPrintable(messages[0].text);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("file:///x")));
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("导入的内容要按“保存”才会保留。")));

    node("http://d")->setCheckState(0, Qt::Checked);
    click("saveButton");
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QStringLiteral("http://d")});
}

// A big file is read on a worker thread: the editor's event loop runs on, and the tree changes only
// once the file has been read whole.
TEST_F(FeedEditorTest, ABigOpmlFileIsReadWhileTheEditorRuns)
{
    // Thirty thousand outlines make the read long enough that the call returns while the worker
    // still has the file.
    QByteArray body;
    for (int i = 0; i < 30000; ++i)
        body += "<outline text=\"f" + QByteArray::number(i) + "\" xmlUrl=\"http://f/" + QByteArray::number(i) + "\"/>";
    const QString path = writeProgramFile(QStringLiteral("big.opml"), "<opml><body>" + body + "</body></opml>");
    QSignalSpy finished(&dialog->treeMenu(), &FeedTreeMenu::importFinished);
    dialog->treeMenu().importOpml(path);
    // Right after the call the import is still running and the tree still matches Unchanged: no
    // part of the file is added before the whole has been read.
    EXPECT_TRUE(dialog->treeMenu().isImporting());
    EXPECT_EQ(tree(), QString::fromUtf8(Unchanged));
    // The wait spins the event loop, which delivers importFinished from the worker; thirty seconds
    // leaves room for a slow machine.
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(dialog->treeMenu().isImporting());
    const QTreeWidgetItem* imported = node("导入的新闻");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->childCount(), 30000);
    // The last child carries the last address in the file, so the feeds keep the file's order.
    EXPECT_EQ(treenode::key(imported->child(29999)), QStringLiteral("http://f/29999"));
}

TEST_F(FeedEditorTest, RefusedOpmlLeavesTheTreeAsItWas)
{
    // A file declaring an entity is refused as a whole, not just the entity, and a missing file is
    // refused the same way; both leave one warning and no change.
    const std::pair<const char*, QString> cases[] = {
        {"entity", writeProgramFile(QStringLiteral("dtd.opml"),
                                    R"(<!DOCTYPE opml [<!ENTITY x "y">]><opml><body><outline text="&x;" xmlUrl="http://z"/></body></opml>)")},
        {"missing", programFile(QStringLiteral("missing.opml"))},
    };
    for (const auto& [name, path] : cases) {
        // Cleared each round so that the count of one checks each case on its own.
        messages.clear();
        importOpml(path);
        EXPECT_EQ(tree(), QString::fromUtf8(Unchanged)) << name;
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation) << name;
    }
}

TEST_F(FeedEditorTest, OpmlImportIntoAnEmptyListMakesARoot)
{
    // With rss.xml gone, the reloaded tree has no root; the import has to make the root before it
    // can place group G under it.
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("rss.xml"))));
    dialog->reloadFeedList();
    importOpml(writeProgramFile(QStringLiteral("in.opml"),
                                        R"(<opml><body><outline text="G"><outline text="A" xmlUrl="http://a"/></outline></body></opml>)"));
    EXPECT_EQ(tree(), QStringLiteral("新闻频道[G[A<http://a>]]"));
}

// Export writes the tree as shown, unsaved additions included; an import of it adds nothing.
TEST_F(FeedEditorTest, OpmlExportWritesTheTreeAsShown)
{
    add("科技", "新的", "https://new.example/rss");
    const QString path = programFile(QStringLiteral("out.opml"));
    // The export reads the tree, not rss.xml, so the unsaved 新的 feed is written with type rss and
    // with both text and title set to its name.
    dialog->treeMenu().exportOpml(path);
    const QString written = QString::fromUtf8(readFile(path));
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline text="科技" title="科技">)"))) << qPrintable(written);
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline type="rss" text="新的" title="新的" xmlUrl="https://new.example/rss" />)")));
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<outline text="空分类" title="空分类" />)")));

    const QString before = tree();
    // Re-importing the file just written changes nothing: 国际新闻 and 科技 merge, their four addresses
    // (a, b, c and the added one) are already present, and the empty 空分类 outline is the fifth
    // skip.
    importOpml(path);
    EXPECT_EQ(tree(), before);
    // The empty group, an outline with nothing inside, is skipped with its reason; the tree keeps it.
    EXPECT_EQ(messages.back().text,
              QStringLiteral("新增 0 个分组、0 个新闻地址;合并 2 个同名分组;跳过 5 个新闻地址。\n"
                             "跳过 \"空分类\":既没有新闻地址,也没有下级项。"));

    messages.clear();
    dialog->treeMenu().exportOpml(folder.path()); // a folder cannot be replaced by a file
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
}

// The check fetches in the background as the bar does; the editor's event loop keeps running meanwhile.
TEST_F(FeedEditorTest, FeedCheckSaysWhatTheAddressServes)
{
    // A local server answers three paths: a two-item RSS 2.0 feed, an HTML page with no feed, and
    // a 404; each message names the node by its title, BBC.
    TestHttpServer server;
    server.route("/feed", TestHttpServer::Response::ok(
                              "<rss version=\"2.0\"><channel><item><title>A</title></item><item><title>B</title></item>"
                              "</channel></rss>"));
    server.route("/page", TestHttpServer::Response::ok("<html><body>no feed</body></html>", "text/html"));
    server.route("/gone", TestHttpServer::Response::withStatus(404));
    const std::pair<const char*, QString> cases[] = {
        {"/feed", QStringLiteral("「BBC」可以读取:RSS 2.0 格式,2 条新闻。")},
        {"/page", QStringLiteral("「BBC」无法读取:该频道内容为空!请更换新闻地址!\n原因:这不是 RSS 或 Atom 新闻源")},
        {"/gone", QStringLiteral("「BBC」无法读取:未检测到新闻地址,请检查网络连接是否正常!\n原因:服务器回答 HTTP 404")},
    };
    QTreeWidgetItem* bbc = node("http://a");
    for (const auto& [path, expected] : cases) {
        messages.clear();
        // The check reads the node's key, so pointing the BBC node at each path is enough to try
        // each answer.
        treenode::setKey(bbc, server.url(QLatin1String(path)).toString());
        dialog->treeMenu().checkFeed(bbc);
        // An empty list right after checkFeed shows that the check returned before any answer
        // came.
        EXPECT_TRUE(messages.empty()) << "reported before the answer came";
        // The spy is made after checkFeed and still catches finished, since the reply can only be
        // handled once wait runs the event loop.
        QSignalSpy finished(dialog->treeMenu().feedChecker(), &FeedReader::finished);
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
        // Reloading undoes the key changes of the previous case, so each case starts from rss.xml.
        dialog->reloadFeedList();
        messages.clear();
        QStringList questions;
        // The question seam replaces the yes/no dialog: it records the question and answers with
        // the case's choice.
        seams::setQuestionHandler([&](const QString& text, const QString&, QObject*) {
            questions << text;
            return c.answer;
        });
        QTreeWidgetItem* bbc = node("http://a");
        treenode::setKey(bbc, page);
        // Giving node c the feed's address makes the offer collide: even a yes leaves BBC on the
        // page and adds one message.
        if (c.takenBy)
            treenode::setKey(node(c.takenBy), first);
        dialog->treeMenu().checkFeed(bbc);
        QSignalSpy finished(dialog->treeMenu().feedChecker(), &FeedReader::finished);
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(first)) << qPrintable(questions[0]);
        EXPECT_EQ(treenode::key(bbc), c.keyAfter);
        EXPECT_EQ(messages.size(), c.messagesAfter);
    }
}

TEST_F(FeedEditorTest, TheContextMenuOffersTheCheckAndTheKeywordsOnFeedsOnly)
{
    // Feed nodes get the check, the keyword dialog and a separator, whose text is empty, before
    // the two OPML entries; groups and the root get only the OPML entries.
    const std::pair<const char*, QStringList> cases[] = {
        {"http://a",
         {QStringLiteral("检测新闻地址"), QStringLiteral("关键词过滤…"), QStringLiteral(""), QStringLiteral("导入 OPML…"),
          QStringLiteral("导出 OPML…")}},
        {"科技", {QStringLiteral("导入 OPML…"), QStringLiteral("导出 OPML…")}},
        {"新闻频道", {QStringLiteral("导入 OPML…"), QStringLiteral("导出 OPML…")}},
    };
    for (const auto& [key, expected] : cases) {
        // The menu is handed to the caller, and the unique_ptr deletes it after each round.
        std::unique_ptr<QMenu> menu(dialog->treeMenu().createTreeMenu(node(key)));
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        EXPECT_EQ(texts, expected) << key;
    }
}

// A feed's own keyword lists: set in their dialog, kept on the node until Save writes them into
// rss.xml, from where the bar takes them; switched off, the feed follows the global lists again.
TEST_F(FeedEditorTest, AFeedsOwnKeywordListsAreSavedWithTheTree)
{
    FeedKeywordsDialog* keywords = dialog->treeMenu().editKeywords(node("http://a"));
    // The lambdas look the widgets up on each call and capture keywords by reference, so they
    // follow the dialog opened again at the end.
    const auto own = [&] { return child<QCheckBox>(keywords, "ownKeywordsCheck"); };
    const auto hide = [&] { return child<QPlainTextEdit>(keywords, "hideEdit"); };
    const auto ok = [&] { child<QDialogButtonBox>(keywords, "buttonBox")->button(QDialogButtonBox::Ok)->click(); };
    EXPECT_FALSE(own()->isChecked());
    // The hide list stays disabled until the feed has its own lists.
    EXPECT_FALSE(hide()->isEnabled());
    own()->setChecked(true);
    EXPECT_TRUE(hide()->isEnabled());
    // The text has a blank line and spaces around 娱乐; the node gets two trimmed phrases and an
    // empty only list.
    hide()->setPlainText(QStringLiteral("体育\n\n 娱乐 "));
    ok();
    EXPECT_EQ(treenode::keywords(node("http://a")), (KeywordLists{{QStringLiteral("体育"), QStringLiteral("娱乐")}, {}}));
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), FeedTree) << "nothing is saved before Save";

    // Save writes only checked feeds, so the node is ticked first.
    node("http://a")->setCheckState(0, Qt::Checked);
    click("saveButton");
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(keywordListsFor(QStringLiteral("http://a")), (KeywordLists{{QStringLiteral("体育"), QStringLiteral("娱乐")}, {}}));

    // A fresh editor reads the tree from rss.xml, so the dialog shows what Save wrote, one phrase
    // per line.
    dialog = new FeedEditor;
    keywords = dialog->treeMenu().editKeywords(node("http://a"));
    EXPECT_TRUE(own()->isChecked());
    EXPECT_EQ(hide()->toPlainText(), QStringLiteral("体育\n娱乐"));
    // Turning the feed's own lists off and confirming clears them from the node.
    own()->setChecked(false);
    ok();
    EXPECT_EQ(treenode::keywords(node("http://a")), std::nullopt);
}

} // namespace feededitor_test
