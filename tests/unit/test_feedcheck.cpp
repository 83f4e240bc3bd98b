#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "core/Version.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Response = TestHttpServer::Response;

// Generous: only a hanging tool waits this long.
constexpr int WaitLimitMs = 30000;

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool while this process's event loop keeps serving the test server, under the C locale
// (see tests/CMakeLists.txt) unless another is given as LANG.
ToolRun runFeedcheck(const QStringList& arguments, const QString& locale = QString())
{
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANG"), locale);
        process.setProcessEnvironment(environment);
    }
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(FEEDCHECK_PATH), arguments);
    EXPECT_TRUE(finished.wait(WaitLimitMs));
    return ToolRun{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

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
    EXPECT_EQ(lines[256], "256\tT256\t\t");
    EXPECT_EQ(lines[299], "299\tT299\t\t");
}

TEST_F(FeedcheckTest, PrintsTheBarsMessageAndExits1)
{
    server.route("POST", "/gone", Response::withStatus(404));
    server.route("GET", "/gone", Response::ok(rss("<item><title>Hidden</title></item>")));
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
    server.route("/cut", Response::ok("<rss>\n<channel><item><title>Cut off"));
    server.route("/empty", Response::ok(rss("")));
    server.route("/huge", Response::huge(17 * 1024 * 1024));
    server.route("/page", Response::ok(R"(<html><head><link rel="alternate" type="application/atom+xml" href="/atom.xml">)"
                                       "</head><body>Not a feed</body></html>", "text/html"));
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
    const ToolRun run = runFeedcheck({QStringLiteral("--verbose"), address}, QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "This channel is empty! Please choose another feed address!\n");
    for (const char* part : {"format: RSS 2.0", "items: 0, links: 0", ": The channel has no items"})
        EXPECT_TRUE(run.err.contains(part)) << part << "\n" << run.err.toStdString();
    const ToolRun usage = runFeedcheck({QStringLiteral("--help")}, QStringLiteral("en_GB.UTF-8"));
    EXPECT_TRUE(usage.out.startsWith("usage: quorvalen-feedcheck ADDRESS")) << usage.out.toStdString();
}

// A failed https fetch says the bar's message and nothing else: no warning from Qt's shutdown.
TEST(FeedcheckHttpsTest, AFailedHttpsFetchPrintsOnlyTheMessage)
{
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
        if (c.arguments[0] == u"--help") {
            EXPECT_TRUE(QString::fromUtf8(run.out).startsWith(QStringLiteral("用法:quorvalen-feedcheck 地址")))
                << run.out.toStdString();
        } else {
            EXPECT_EQ(run.out, c.out);
        }
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.errPart)) << run.err.toStdString();
    }
}

TEST(FeedcheckUsageTest, WrongArgumentsGiveUsageAndExit2)
{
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

} // namespace
