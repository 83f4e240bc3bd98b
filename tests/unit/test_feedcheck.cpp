/*
 * Runs the built feed-check tool as a child process against a TestHttpServer living in this
 * process and checks its exit code, standard output and standard error. A good run prints one
 * tab-separated, escaped line per item: index, title, link and description. A failed fetch, or a
 * feed with nothing left to show, prints a single message and exits 1; bad arguments print the
 * usage on standard error and exit 2. The tests cover --verbose reasons, --hide and --only,
 * --stream merging, keyword lists read through --settings, the locale's language, --help,
 * --version and the manual pages.
 */
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "core/Version.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Response = TestHttpServer::Response;

// Generous: only a hanging tool waits this long.
constexpr int WaitLimitMs = 30000;

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool while this process's event loop keeps serving the test server, under the C locale
// (see tests/CMakeLists.txt) unless another is given as LANG.
ToolRun runFeedcheck(const QStringList& arguments, const QString& locale = QString())
{
    // LC_ALL would override LANG, so it is removed before LANG is set; with no locale given, the
    // child inherits this process's environment unchanged.
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANG"), locale);
        process.setProcessEnvironment(environment);
    }
    // The spy exists before start, so even a quick exit is seen; its wait spins this process's
    // event loop, which is what lets the in-process server answer the child.
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(FEEDCHECK_PATH), arguments);
    // EXPECT, not ASSERT: a run that times out still returns whatever the tool wrote, for the
    // checks that follow to print.
    EXPECT_TRUE(finished.wait(WaitLimitMs));
    return ToolRun{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Wraps items in an RSS 2.0 channel with a title; rss("") gives a valid feed with no items.
QByteArray rss(const QByteArray& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><rss version="2.0"><channel><title>Channel</title>)" + items
        + "</channel></rss>";
}

class FeedcheckTest : public ::testing::Test {
protected:
    ToolRun check(const QByteArray& path) { return runFeedcheck({server.url(QString::fromLatin1(path)).toString()}); }

    TestHttpServer server;
};

TEST_F(FeedcheckTest, PrintsOneEscapedLinePerItem)
{
    server.route("/feed", Response::ok(rss("<item><title>Tab\there</title><link> http://a.example/x&#9;y </link>"
                                           "<description>Line one\nC:\\path</description></item>"
                                           "<item><title>新闻</title><description>&lt;p&gt;A &amp;amp; B&lt;/p&gt;"
                                           "</description></item>")));
    const ToolRun run = check("/feed");

    EXPECT_EQ(run.exitCode, 0);
    // Field by field: the title's literal tab becomes a space; the link is trimmed and its &#9;
    // tab is written as \t; the description's newline becomes \n and its backslash is doubled. The
    // second item has no link, so that field is empty, and its description decodes to <p>A &amp;
    // B</p>, then, with tags stripped and entities decoded again, to A & B.
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("0\tTab here\thttp://a.example/x\\ty\tLine one\\nC:\\\\path\n"
                                                         "1\t新闻\t\tA & B\n"));
    EXPECT_EQ(run.err, "");
}

TEST_F(FeedcheckTest, LinksEndAtIndex255)
{
    QByteArray items;
    for (int i = 0; i < 300; ++i) {
        const QByteArray n = QByteArray::number(i);
        items += "<item><title>T" + n + "</title><link>http://b.example/" + n + "</link></item>";
    }
    server.route("/long", Response::ok(rss(items)));
    const ToolRun run = check("/long");

    EXPECT_EQ(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 301); // and the empty rest after the last line break
    EXPECT_EQ(lines[0], "0\tT0\thttp://b.example/0\t");
    EXPECT_EQ(lines[255], "255\tT255\thttp://b.example/255\t");
    // From item 256 on, the title stays but the link field is empty: only indexes 0 to 255, 256
    // items, carry a link.
    EXPECT_EQ(lines[256], "256\tT256\t\t");
    EXPECT_EQ(lines[299], "299\tT299\t\t");
}

TEST_F(FeedcheckTest, PrintsTheBarsMessageAndExits1)
{
    server.route("POST", "/gone", Response::withStatus(404));
    // The GET route serves a real item, yet the expected output is the unreachable-address
    // message, so the tool fetches with POST and does not retry a 404 as GET.
    server.route("GET", "/gone", Response::ok(rss("<item><title>Hidden</title></item>")));
    // An HTML page instead of a feed gets its own message and exits 1 as well.
    server.route("/page", Response::ok("<html><body>Not a feed</body></html>", "text/html"));
    const std::pair<const char*, QString> cases[] = {
        {"/gone", QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!\n")},
        {"/page", QStringLiteral("该频道内容为空!请更换新闻地址!\n")},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        const ToolRun run = check(path);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(run.out), message);
    }
}

TEST_F(FeedcheckTest, VerboseTellsWhyOnStandardErrorOnly)
{
    server.route("POST", "/gone", Response::withStatus(404));
    server.route("/broken", Response::ok("<html>\n<body><p>Not closed</body>"));
    // The cut-off document is reported with its error position and still read as far as it goes:
    // one item, no link.
    server.route("/cut", Response::ok("<rss>\n<channel><item><title>Cut off"));
    server.route("/empty", Response::ok(rss("")));
    // 17 MB is past the 16 MB the verbose reason names, so the answer is refused unread.
    server.route("/huge", Response::huge(17 * 1024 * 1024));
    // The page's alternate link is relative; the reason names it resolved against the page's
    // address, as /atom.xml on this server.
    server.route("/page", Response::ok(R"(<html><head><link rel="alternate" type="application/atom+xml" href="/atom.xml">)"
                                       "</head><body>Not a feed</body></html>", "text/html"));
    // The redirect is followed to /feed, and the charset in that answer's content type is what the
    // reason reports as the encoding.
    server.route("/moved", Response::redirect("/feed"));
    server.route("/feed", Response::ok(rss("<item><title>T</title><link>/t</link></item>"), "text/xml; charset=GBK"));
    const QString page = server.url(QStringLiteral("/page")).toString();
    const std::pair<const char*, QStringList> cases[] = {
        {"/gone",
         {QStringLiteral("POST ") + server.url(QStringLiteral("/gone")).toString() + QStringLiteral(":HTTP 404("),
          QStringLiteral("HTTP 404")}},
        {"/broken",
         {QStringLiteral("格式:无"),
          QStringLiteral("不是格式正确的 XML 文档(第 2 行第 22 列出错),恢复后这不是 RSS 或 Atom 新闻源")}},
        {"/cut",
         {QStringLiteral("不是格式正确的 XML,第 2 行第 29 列:Start-end tags mismatch;已恢复可以读取的部分"),
          QStringLiteral("格式:RSS (无版本号)"), QStringLiteral("新闻:1 条,链接:0 个")}},
        {"/empty", {QStringLiteral("格式:RSS 2.0"), QStringLiteral("新闻:0 条,链接:0 个"), QStringLiteral(":频道里没有新闻")}},
        {"/huge", {QStringLiteral("回答超过 16 MB,没有读取")}},
        {"/page",
         {QStringLiteral("内容类型:text/html"),
          QStringLiteral("网页指向新闻地址 ") + server.url(QStringLiteral("/atom.xml")).toString(),
          QStringLiteral("不是格式正确的 XML 文档(第 1 行第")}},
        {"/moved",
         {QStringLiteral("转向 ") + server.url(QStringLiteral("/feed")).toString(),
          QStringLiteral("编码:GBK(HTTP 的 charset)"), QStringLiteral("新闻:1 条,链接:1 个")}},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        const ToolRun quiet = check(path);
        const ToolRun run = runFeedcheck({QStringLiteral("--verbose"), server.url(QString::fromLatin1(path)).toString()});
        // Verbose may only add to standard error: the exit code and standard output must equal
        // those of a plain run on the same address.
        EXPECT_EQ(run.exitCode, quiet.exitCode);
        EXPECT_EQ(run.out, quiet.out);
        for (const QString& part : expected)
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(part)) << part.toStdString() << "\n" << run.err.toStdString();
    }
}

// Under another locale than a Chinese one or C, the message, the reasons and the usage are English.
TEST_F(FeedcheckTest, SpeaksEnglishUnderAnEnglishLocale)
{
    server.route("/empty", Response::ok(rss("")));
    const QString address = server.url(QStringLiteral("/empty")).toString();
    // en_US turns both the message on standard output and the verbose reasons into English.
    const ToolRun run = runFeedcheck({QStringLiteral("--verbose"), address}, QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "This channel is empty! Please choose another feed address!\n");
    for (const char* part : {"format: RSS 2.0", "items: 0, links: 0", ": The channel has no items"})
        EXPECT_TRUE(run.err.contains(part)) << part << "\n" << run.err.toStdString();
    // A second English locale, for the usage text that --help prints.
    const ToolRun usage = runFeedcheck({QStringLiteral("--help")}, QStringLiteral("en_GB.UTF-8"));
    EXPECT_TRUE(usage.out.startsWith("usage: quorvalen-feedcheck ADDRESS")) << usage.out.toStdString();
}

QByteArray datedItem(const QByteArray& title, int hour)
{
    // A pubDate on a fixed day at the given hour, padded to two digits: hour 9 gives 09:00:00 GMT.
    return "<item><title>" + title + "</title><pubDate>Sun, 13 Dec 2026 " + QByteArray::number(hour).rightJustified(2, '0')
        + ":00:00 GMT</pubDate></item>";
}

TEST_F(FeedcheckTest, HideAndOnlyChooseTheLinesAsTheBarWould)
{
    server.route("/feed", Response::ok(rss("<item><title>体育新闻</title></item><item><title>ＡＩ chips</title></item>"
                                           "<item><title>AI sport 体育</title></item><item><title>Other</title></item>")));
    const QString url = server.url(QStringLiteral("/feed")).toString();
    // Per item: the first holds the hide keyword; the second matches --only ai though its letters
    // are fullwidth, so matching folds width and case; the third matches ai but also holds the
    // hide keyword, so hiding wins; the last matches --only other. Survivors are numbered again
    // from 0.
    const ToolRun run = runFeedcheck({QStringLiteral("--hide"), QStringLiteral("体育"), QStringLiteral("--only"),
                                      QStringLiteral("ai"), QStringLiteral("--only"), QStringLiteral("other"), url});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("0\tＡＩ chips\t\t\n1\tOther\t\t\n"));

    // Options may follow the address; with no title left, the tool prints the all-filtered message
    // and exits 1.
    const ToolRun none = runFeedcheck({url, QStringLiteral("--only"), QStringLiteral("nothing like it")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(none.out), QStringLiteral("该频道的新闻都被关键词过滤掉了!请检查关键词设置。\n"));
}

// A keyword of a script written with spaces hides whole words only.
TEST_F(FeedcheckTest, HideMatchesWholeWords)
{
    server.route("/feed", Response::ok(rss("<item><title>Rain again</title></item><item><title>AI chips</title></item>"
                                           "<item><title>What the minister said</title></item><item><title>ＡＩ 芯片</title></item>")));
    // Only AI chips and the fullwidth line go: the ai inside Rain and inside said is no whole
    // word, so those titles stay.
    const ToolRun run = runFeedcheck({QStringLiteral("--hide"), QStringLiteral("ai"), server.url(QStringLiteral("/feed")).toString()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("0\tRain again\t\t\n1\tWhat the minister said\t\t\n"));
}

TEST_F(FeedcheckTest, StreamMergesNewestFirstEachLineNamingItsFeed)
{
    server.route("/x", Response::ok(rss(datedItem("x9", 9) + datedItem("x7", 7))));
    server.route("/y", Response::ok(rss(datedItem("y8", 8))));
    server.route("POST", "/gone", Response::withStatus(404));
    const QString x = server.url(QStringLiteral("/x")).toString();
    const QString y = server.url(QStringLiteral("/y")).toString();
    const QString gone = server.url(QStringLiteral("/gone")).toString();
    // Newest first by pubDate: x9 at 09:00 before y8 at 08:00, with x7 hidden. The failed /gone
    // feed still gets a line, first, carrying the bar's message as its title and the HTTP status
    // as its description; every title is prefixed with its feed's name in brackets, here the
    // address, since no names are known.
    const ToolRun run = runFeedcheck({QStringLiteral("--stream"), x, gone, y, QStringLiteral("--hide"), QStringLiteral("x7")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("0\t【%2】未检测到新闻地址,请检查网络连接是否正常!\t\t服务器回答 HTTP 404\n1\t【%1】x9\t\t\n2\t【%3】y8\t\t\n")
                  .arg(x, gone, y));

    // Two addresses need --stream; without it the arguments are refused with exit code 2.
    const ToolRun twoWithoutStream = runFeedcheck({x, y});
    EXPECT_EQ(twoWithoutStream.exitCode, 2);
}

// The keyword lists of a settings folder: the global ones of config.xml, a feed's own ones of rss.xml
// in their place; the feeds' names from rss.xml. --hide and --only add to them.
TEST_F(FeedcheckTest, SettingsFolderAppliesItsKeywordLists)
{
    server.route("/a", Response::ok(rss("<item><title>sport</title></item><item><title>art</title></item>"
                                         "<item><title>news</title></item>")));
    server.route("/b", Response::ok(rss("<item><title>sport b</title></item><item><title>music b</title></item>")));
    const QString a = server.url(QStringLiteral("/a")).toString();
    const QString b = server.url(QStringLiteral("/b")).toString();
    QTemporaryDir settingsFolder;
    QString config = QString::fromUtf8(configXml());
    // Inserted before the last </NODE>, so the new node sits inside the root element; &#10; splits
    // its value into the words sport and music.
    config.insert(config.lastIndexOf(QStringLiteral("</NODE>")), QStringLiteral("<NODE name=\"mfHideWords\" Value=\"sport&#10;music\"/>"));
    ASSERT_TRUE(writeFile(settingsFolder.filePath(QStringLiteral("config.xml")), config.toUtf8()));
    // Gives feed a a name and its own hide list, art, which takes the place of the global list for
    // that feed.
    ASSERT_TRUE(writeFile(settingsFolder.filePath(QStringLiteral("rss.xml")),
                          "<NODE><NODE Key=\"Root\" Text=\"Root\"/><NODE Key=\"" + a.toUtf8()
                              + "\" Text=\"新闻 A\" Chk=\"-1\" Parentkey=\"Root\" Hide=\"art\"/></NODE>"));

    // Feed a hides art and news, so sport survives under the feed's name; feed b hides sport and
    // music plus news, so both its items go and it yields the all-filtered line, named by its
    // address, listed first, with its count of 2 in the description.
    const ToolRun run = runFeedcheck({QStringLiteral("--settings"), settingsFolder.path(), QStringLiteral("--stream"), a, b,
                                      QStringLiteral("--hide"), QStringLiteral("news")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("0\t【%1】该频道的新闻都被关键词过滤掉了!请检查关键词设置。"
                                                         "\t\t2 条新闻没有一条通过关键词过滤。\n1\t【新闻 A】sport\t\t\n")
                                              .arg(b));

    // A settings folder that does not exist ends the run with exit 2 and the reason on standard
    // error.
    const ToolRun missing = runFeedcheck({QStringLiteral("--settings"), settingsFolder.filePath(QStringLiteral("none")), a});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(missing.err).startsWith(QStringLiteral("无法读取设置文件夹"))) << missing.err.toStdString();
}

// A failed https fetch says the bar's message and nothing else: no warning from Qt's shutdown.
TEST(FeedcheckHttpsTest, AFailedHttpsFetchPrintsOnlyTheMessage)
{
    // The fetch fails, and beside the one message line standard error must stay empty.
    const ToolRun run = runFeedcheck({QStringLiteral("https://127.0.0.1:1/rss")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!\n"));
    EXPECT_EQ(run.err, "");
}

TEST(FeedcheckUsageTest, HelpVersionAndAnAddressWithoutScheme)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QString errPart;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, {}, {}},
        {{QStringLiteral("--version")}, 0, QByteArray("quorvalen-feedcheck ") + ProgramVersion + '\n', {}},
        {{QStringLiteral("127.0.0.1:8080/rss")},
         2,
         {},
         QStringLiteral("“127.0.0.1:8080/rss”不是完整的网址:缺少 http:// 或 https://。试试 http://127.0.0.1:8080/rss")},
        {{QStringLiteral("--verbose"), QStringLiteral("example.com/feed")}, 2, {}, QStringLiteral("试试 http://example.com/feed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = runFeedcheck(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The help text is long, so only its start is compared, on standard output.
        if (c.arguments[0] == u"--help") {
            EXPECT_TRUE(QString::fromUtf8(run.out).startsWith(QStringLiteral("用法:quorvalen-feedcheck 地址")))
                << run.out.toStdString();
        } else {
            EXPECT_EQ(run.out, c.out);
        }
        // For --help and --version the expected part is empty, and a QString contains the empty
        // string, so their standard-error check always passes.
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.errPart)) << run.err.toStdString();
    }
}

TEST(FeedcheckUsageTest, WrongArgumentsGiveUsageAndExit2)
{
    // No address, two addresses without --stream, and an unknown option: each is a usage error.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("http://127.0.0.1:1/a"), QStringLiteral("http://127.0.0.1:1/b")},
          QStringList{QStringLiteral("--bogus")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ToolRun run = runFeedcheck(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(QStringLiteral("用法:quorvalen-feedcheck 地址")))
            << run.err.toStdString();
    }
}

// The manual pages in the source tree, as a reader of the source sees them: each carries the version
// it documents, and the feed check's lists every option its --help lists, in both languages.
TEST(FeedcheckManualTest, PagesCarryTheVersionAndEveryOptionOfHelp)
{
    const QString help = QString::fromUtf8(runFeedcheck({QStringLiteral("--help")}).out);
    QStringList options;
    // Every distinct option the help text names, in the order first seen.
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("--[a-z]+")).globalMatch(help))
        if (!options.contains(match.captured()))
            options << match.captured();
    // Guards against the pattern finding nothing, which would let the option loop below pass
    // without checking anything.
    ASSERT_TRUE(options.contains(QStringLiteral("--stream")));
    for (const char* page : {"quorvalen.1", "quorvalen-feedcheck.1", "zh_CN/quorvalen.1", "zh_CN/quorvalen-feedcheck.1"}) {
        SCOPED_TRACE(page);
        QFile file(QStringLiteral(QUORVALEN_SOURCE_DIR "/data/desktop/") + QLatin1String(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The first line of each page must quote the program name followed by the current version.
        EXPECT_TRUE(text.section(u'\n', 0, 0).contains(QStringLiteral("\"quorvalen %1\"").arg(QLatin1String(ProgramVersion))))
            << qPrintable(text.section(u'\n', 0, 0));
        if (!QLatin1String(page).endsWith(QLatin1String("feedcheck.1")))
            continue;
        for (const QString& option : options)
            EXPECT_TRUE(text.contains(QString(option).replace(QStringLiteral("-"), QStringLiteral("\\-"))))
                << qPrintable(option);
    }
}

} // namespace
