/*
 * Exercises the feed reader against a local test HTTP server, and its parsing and text helpers
 * directly. Each fetch is expected to send a POST probe first and then a GET load. It reports
 * exactly one result through the finished signal, with outcome Items, NoAddress or EmptyChannel,
 * and the reason is read afterwards from failureReason. The fixture gathers every finished result
 * into a vector that waitForResult drains, so each fetch must be followed by one wait before the
 * next starts. Tests that change process-wide state, the shared feed lists or the http_proxy
 * variable, restore it before they return.
 */
#include "core/FeedList.h"
#include "feeds/FeedParser.h"
#include "feeds/FeedReader.h"
#include "feeds/FeedText.h"

#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Response = TestHttpServer::Response;
using Outcome = FeedResult::Outcome;

// Generous: only a broken fetch waits this long.
constexpr int WaitLimitMs = 20000;

// Splices the three arguments in raw, so callers can pass markup, entities, CDATA or bytes already
// in another encoding, and they reach the parser exactly as written.
QByteArray item(const QByteArray& title, const QByteArray& link, const QByteArray& description)
{
    return "<item><title>" + title + "</title><link>" + link + "</link><description>" + description
        + "</description></item>";
}

// An RSS 2.0 document whose channel has its own title, link and description, which are never read.
QByteArray rss(const QByteArray& items, const QByteArray& declaration = R"(<?xml version="1.0" encoding="utf-8"?>)")
{
    // The declaration goes first, so passing an empty one leaves a document with no encoding of
    // its own. The root declares the dc and media namespaces, so prefixed children inside items
    // are still well-formed XML.
    return declaration + R"(<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/")"
        + R"( xmlns:media="http://search.yahoo.com/mrss/"><channel><title>Channel</title>)"
        + "<link>http://channel.example/</link><description>About the channel</description>" + items
        + "</channel></rss>";
}

// Item i carries i in its title, link and summary, so any position can be checked by value. For
// count 3 the titles run from Title 0 to Title 2.
QByteArray manyItems(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        items += item("Title " + n, "http://news.example/" + n, "Summary " + n);
    }
    return items;
}

class FeedReaderTest : public ::testing::Test {
protected:
    // The connection lives as long as the fixture. A second, unexpected report stays in results
    // and makes the size check in waitForResult fail.
    FeedReaderTest()
    {
        QObject::connect(&reader, &FeedReader::finished, [this](const FeedResult& result) { results.push_back(result); });
    }

    // Fetches the path of the test server and waits for the one result.
    FeedResult fetch(const QByteArray& path)
    {
        // The server maps the Latin-1 path to a full URL, and the reader takes the address as
        // text.
        reader.fetch(server.url(QString::fromLatin1(path)).toString());
        return waitForResult();
    }

    FeedResult waitForResult()
    {
        // qWaitFor spins the event loop, which lets the reader's network replies and queued
        // signals run. It returns false once WaitLimitMs has passed with nothing reported.
        const bool arrived = QTest::qWaitFor([this] { return !results.empty(); }, WaitLimitMs);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(results.size(), 1u);
        // On timeout a default FeedResult is returned, so the caller's assertions fail on its
        // fields instead of indexing an empty vector.
        const FeedResult result = arrived ? results.back() : FeedResult{};
        // Clearing keeps each wait to its own fetch, which matters in the loops that fetch several
        // addresses with one fixture.
        results.clear();
        return result;
    }

    // The methods come from the server's log in arrival order, so the list shows whether the probe
    // came before the load.
    std::vector<QByteArray> methods() const
    {
        std::vector<QByteArray> seen;
        for (const TestHttpServer::Request& request : server.requests())
            seen.push_back(request.method);
        return seen;
    }

    TestHttpServer server;
    FeedReader reader;
    std::vector<FeedResult> results;
};

TEST_F(FeedReaderTest, ProbesThenReadsTheItemsInDocumentOrder)
{
    // This route names no method, so it serves both the POST probe and the GET load with the same
    // three-item document.
    server.route("/feed", Response::ok(rss(item("One", "http://a.example/1", "First") + item("Two", "http://a.example/2", "Second")
                                           + item("Three", "http://a.example/3", "Third"))));
    const FeedResult result = fetch("/feed");

    ASSERT_EQ(result.outcome, Outcome::Items);
    ASSERT_EQ(result.items.size(), 3u);
    const QString titles[] = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    const QString summaries[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.items[i].title, titles[i]);
        EXPECT_EQ(result.items[i].link, QStringLiteral("http://a.example/%1").arg(i + 1));
        EXPECT_TRUE(result.items[i].hasLink);
        EXPECT_EQ(result.items[i].description, summaries[i]);
    }
    // Exactly two requests: the POST probe, and only after it the GET that fetches the document.
    ASSERT_EQ(methods(), (std::vector<QByteArray>{"POST", "GET"}));
    const TestHttpServer::Request& probe = server.requests().front();
    // The probe is a form-encoded POST whose body is sent as written, spaces included and not
    // percent-encoded, so it is compared byte for byte.
    EXPECT_EQ(probe.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(probe.body, "YourName=Qibar&OtherInfo=How   are   you");
    // Once the report has arrived the reader is idle again.
    EXPECT_FALSE(reader.isFetching());
}

TEST_F(FeedReaderTest, ReadsOnlyTheItemsOwnTitleLinkAndDescriptionInAnyCase)
{
    // The first item spells its element names in mixed case. The second mixes prefixed dc and
    // media elements with the item's own, repeats title, and has a guid but no link.
    const QByteArray items = "<item><Title>Mixed</Title><LINK>http://b.example/</LINK><Description>Case</Description></item>"
                             "<item><dc:title>Prefixed title</dc:title><title>Plain</title>"
                             "<media:description>Prefixed summary</media:description><description>Own</description>"
                             "<title>Later title</title><guid>http://guid.example/</guid></item>";
    // parse is static and does no network work. No feed address is given, so links are kept only
    // if they are already absolute.
    const FeedResult result = FeedReader::parse(rss(items));

    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].title, QStringLiteral("Mixed"));
    EXPECT_EQ(result.items[0].link, QStringLiteral("http://b.example/"));
    EXPECT_EQ(result.items[0].description, QStringLiteral("Case"));
    // The later of the two own titles wins over Plain, and the prefixed dc:title is ignored.
    EXPECT_EQ(result.items[1].title, QStringLiteral("Later title"));
    EXPECT_EQ(result.items[1].description, QStringLiteral("Own"));
    EXPECT_EQ(result.items[1].link, QStringLiteral("http://guid.example/")); // a guid is a permalink unless it says not
}

TEST_F(FeedReaderTest, MissingChildrenGiveEmptyTextsNotThePreviousItems)
{
    // The second and third items each lack children. Their fields must start empty for every item
    // instead of carrying the full first item's values forward.
    const QByteArray items = item("Full", "http://c.example/", "Everything")
        + "<item><link>http://c.example/only-link</link></item><item><title>No link</title></item>";
    const FeedResult result = FeedReader::parse(rss(items));

    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[1].title, QStringLiteral(""));
    EXPECT_EQ(result.items[1].description, QStringLiteral(""));
    EXPECT_EQ(result.items[1].link, QStringLiteral("http://c.example/only-link"));
    EXPECT_EQ(result.items[2].title, QStringLiteral("No link"));
    // With no link element the link is empty and hasLink is false, as against the true value for
    // the items above.
    EXPECT_EQ(result.items[2].link, QStringLiteral(""));
    EXPECT_FALSE(result.items[2].hasLink);
}

TEST_F(FeedReaderTest, OnlyA404ProbeMeansNoAddress)
{
    struct Case {
        int probeStatus;
        Outcome outcome;
        std::vector<QByteArray> methods;
    };
    // Each case gives the probe status, the expected outcome and the requests the server should
    // see. Only 404 stops after the probe; 405 and 500 still go on to the GET and read the item.
    for (const Case& c : {Case{404, Outcome::NoAddress, {"POST"}}, Case{405, Outcome::Items, {"POST", "GET"}},
                          Case{500, Outcome::Items, {"POST", "GET"}}}) {
        SCOPED_TRACE(c.probeStatus);
        // A fresh server for each case keeps its request log to that case's requests alone.
        TestHttpServer feedServer;
        feedServer.route("POST", "/feed", Response::withStatus(c.probeStatus));
        feedServer.route("GET", "/feed", Response::ok(rss(item("Loaded", "http://d.example/", "Yes"))));
        reader.fetch(feedServer.url(QStringLiteral("/feed")).toString());
        const FeedResult result = waitForResult();
        EXPECT_EQ(result.outcome, c.outcome);
        std::vector<QByteArray> seen;
        for (const TestHttpServer::Request& request : feedServer.requests())
            seen.push_back(request.method);
        EXPECT_EQ(seen, c.methods);
    }
}

TEST_F(FeedReaderTest, NoAnswerToTheProbeMeansNoAddress)
{
    // Shortens the probe deadline to 300 ms and keeps the default load deadline, so the silent
    // route times out quickly. The reason text states the deadline as 0.3 seconds, which is 300 ms
    // in seconds.
    reader.setDeadlines(300, FeedReader::LoadDeadlineMs);
    server.route("POST", "/silent", Response::neverAnswer());
    server.route("POST", "/closed", Response::closeWithoutAnswer());
    // The empty, unparsable and file addresses share one reason; none of them is an http or https
    // address, so no request is made for them.
    const QString notHttp = QStringLiteral("新闻地址不是 http 或 https 地址");
    // Covers a refused port, a server that never answers, a server that closes without answering,
    // and three addresses that are not web addresses.
    const std::pair<QString, QString> cases[] = {
        {TestHttpServer::refusedUrl().toString(), QStringLiteral("服务器拒绝了连接")},
        {server.url(QStringLiteral("/silent")).toString(), QStringLiteral("服务器在 0.3 秒内没有给出完整的回答")},
        {server.url(QStringLiteral("/closed")).toString(), QStringLiteral("服务器没有回答完就关闭了连接")},
        {QString(), notHttp},
        {QStringLiteral("not an address"), notHttp},
        {QStringLiteral("file:///etc/passwd"), notHttp},
    };
    for (const auto& [address, reason] : cases) {
        SCOPED_TRACE(address.toStdString());
        reader.fetch(address);
        const FeedResult result = waitForResult();
        EXPECT_EQ(result.outcome, Outcome::NoAddress);
        EXPECT_TRUE(result.items.empty());
        // failureReason is read from the reader after the report, not from the FeedResult, and
        // holds the reason for the last fetch.
        EXPECT_EQ(reader.failureReason(), reason);
    }
}

// A damaged feed list leaves nothing checked: the bar says the list could not be read, and why, not
// that the network is at fault.
TEST_F(FeedReaderTest, NothingToFetchFromADamagedListSaysSo)
{
    // The reason comes from whoever read the list. The reader is expected to hand it on unchanged
    // as its failure reason.
    const QString why = QStringLiteral("不是格式正确的 XML 文件(第 3 行第 7 列出错)");
    // feedLists() is shared global state. Setting unreadable marks the list as one that could not
    // be read.
    feedLists().unreadable = why;
    // An empty address with a damaged list still gives NoAddress, but messageTitle chooses the
    // damaged-file text from the result.
    reader.fetch(QString());
    const FeedResult damaged = waitForResult();
    EXPECT_EQ(damaged.outcome, Outcome::NoAddress);
    EXPECT_EQ(FeedReader::messageTitle(damaged), QStringLiteral("新闻地址文件 rss.xml 已损坏,没有读取;文件保持原样"));
    EXPECT_EQ(reader.failureReason(), why);

    reader.fetch(QStringLiteral("not an address")); // an address of the list itself: the usual message
    EXPECT_EQ(FeedReader::messageTitle(waitForResult()), QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!"));
    // Restores default lists so later tests do not see a damaged list.
    feedLists() = FeedLists();
}

TEST_F(FeedReaderTest, WhatCannotBeReadAsItemsIsAnEmptyChannel)
{
    // Keeps the default probe deadline and cuts the load deadline to 300 ms, so the slow-load
    // route fails fast during the GET.
    reader.setDeadlines(FeedReader::ProbeDeadlineMs, 300);
    server.route("/html", Response::ok("<!DOCTYPE html><html><head><title>Page</title></head><body><p>Hi</p></body></html>",
                                       "text/html; charset=utf-8"));
    server.route("/empty", Response::ok(rss("")));
    server.route("/broken", Response::ok("<rss version=\"2.0\"><channel><title>Cut before any item</ti"));
    server.route("/atom", Response::ok(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>No entries</title></feed>)"));
    // The probe is answered here, so the failure happens in the load. That gives EmptyChannel
    // rather than the NoAddress a failed probe gives.
    server.route("POST", "/slow-load", Response::ok("probe"));
    server.route("GET", "/slow-load", Response::neverAnswer());
    server.route("POST", "/lost-load", Response::ok("probe"));
    server.route("GET", "/lost-load", Response::closeWithoutAnswer());
    // A 410 on the probe is not 404, so the fetch goes on to the load, and the load's status
    // appears in the reason.
    server.route("/gone", Response::withStatus(410, "<html><body>Gone</body></html>"));
    // Fifty items, gzipped, with the transfer cut off after 600. The reason names a compressed
    // answer truncated in transit.
    server.route("/cut", Response(Response::ok(rss(manyItems(50))).gzipped()).cutOff(600));
    const std::pair<const char*, QString> cases[] = {
        {"/html", QStringLiteral("这不是 RSS 或 Atom 新闻源")},
        {"/empty", QStringLiteral("频道里没有新闻")},
        {"/broken", QStringLiteral("不是格式正确的 XML 文档(第 1 行第 ")},
        {"/atom", QStringLiteral("频道里没有新闻")},
        {"/slow-load", QStringLiteral("服务器在 0.3 秒内没有给出完整的回答")},
        {"/lost-load", QStringLiteral("服务器没有回答完就关闭了连接")},
        {"/gone", QStringLiteral("服务器回答 HTTP 410")},
        {"/cut", QStringLiteral("下载不完整:压缩的回答在传输中被截断")},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const FeedResult result = fetch(path);
        EXPECT_EQ(result.outcome, Outcome::EmptyChannel);
        EXPECT_TRUE(result.items.empty());
        // startsWith is used because some reasons go on with details, such as the XML error's line
        // and column; the full text is printed on failure.
        EXPECT_TRUE(reader.failureReason().startsWith(reason)) << reader.failureReason().toStdString();
    }
}

// The reasons the bar's message carries, for what the user can mend: an untrusted certificate, a
// proxy that does not work.
TEST_F(FeedReaderTest, CertificateAndProxyFailuresSaySo)
{
    QTemporaryDir folder;
    const QString keyFile = folder.filePath(QStringLiteral("key.pem"));
    const QString certFile = folder.filePath(QStringLiteral("cert.pem"));
    QStringList arguments;
    for (const char* argument : {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-days", "2", "-subj", "/CN=127.0.0.1"})
        arguments << QString::fromLatin1(argument);
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments << QStringLiteral("-keyout") << keyFile << QStringLiteral("-out") << certFile);
    // Needs the openssl tool on the path. On failure its standard error is printed with the
    // assertion.
    ASSERT_TRUE(openssl.waitForFinished(20000) && openssl.exitCode() == 0) << openssl.readAllStandardError().constData();
    QFile cert(certFile);
    QFile key(keyFile);
    ASSERT_TRUE(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(cert.readAll()));
    // The key algorithm must match the EC key just generated, or QSslKey cannot read it.
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    QSslServer selfSigned;
    selfSigned.setSslConfiguration(tls);
    // Port 0 lets the system pick a free port, which is read back through serverPort for the
    // address.
    ASSERT_TRUE(selfSigned.listen(QHostAddress::LocalHost, 0));

    // The certificate is in no trust store, so the handshake fails on the probe and the outcome is
    // NoAddress, with the certificate reason.
    reader.fetch(QStringLiteral("https://127.0.0.1:%1/feed").arg(selfSigned.serverPort()));
    EXPECT_EQ(waitForResult().outcome, Outcome::NoAddress);
    EXPECT_TRUE(reader.failureReason().startsWith(QStringLiteral("服务器的证书不受信任,没有建立安全连接(")))
        << reader.failureReason().toStdString();

    // Through an HTTP proxy the address is the proxy's to look up: nothing leaves this machine.
    const QString address = QStringLiteral("http://news.example.invalid/feed");
    // A request through an HTTP proxy names the full address, so the route is keyed by it. The 407
    // with Proxy-Authenticate makes the test server act as a proxy that wants credentials.
    server.route(address.toLatin1(), Response::withStatus(407).header("Proxy-Authenticate", "Basic realm=\"office\""));
    // First a proxy on a port that refuses connections, then the test server acting as a proxy
    // that asks for a password.
    for (const quint16 proxyPort : {quint16(TestHttpServer::refusedUrl().port()), server.port()}) {
        SCOPED_TRACE(proxyPort == server.port() ? "proxy wants a password" : "proxy refuses");
        qputenv("http_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(proxyPort)); // as the desktop sets it
        reader.fetch(address);
        const FeedResult proxied = waitForResult();
        // Unset straight after the fetch, so later tests and cases connect directly.
        qunsetenv("http_proxy");
        // Only requires that no items come back; the outcome itself is not pinned to one value.
        EXPECT_NE(proxied.outcome, Outcome::Items);
        EXPECT_TRUE(reader.failureReason().startsWith(QStringLiteral("无法通过代理服务器连接(")))
            << reader.failureReason().toStdString();
    }
}

TEST_F(FeedReaderTest, ReturnsEveryItemOfALongFeed)
{
    // A long feed of 300 items, to check that none is dropped.
    server.route("/long", Response::ok(rss(manyItems(300))));
    const FeedResult result = fetch("/long");

    ASSERT_EQ(result.items.size(), 300u);
    // Items 255 and 299 are checked by position, past the range an 8-bit count holds.
    EXPECT_EQ(result.items[255].link, QStringLiteral("http://news.example/255"));
    EXPECT_EQ(result.items[299].title, QStringLiteral("Title 299"));
    EXPECT_EQ(result.items[299].link, QStringLiteral("http://news.example/299"));
}

TEST_F(FeedReaderTest, DecodesChineseByDeclarationOrByHeader)
{
    const QByteArray newsTitle = "\xd0\xc2\xce\xc5\xb1\xea\xcc\xe2";      // 新闻标题 in GB2312
    const QByteArray chineseSummary = "\xd6\xd0\xce\xc4\xd5\xaa\xd2\xaa"; // 中文摘要 in GBK
    const QByteArray items = item(newsTitle, "http://f.example/", chineseSummary);
    // The encoding is named only in the XML declaration; the content type carries no charset.
    server.route("/declared", Response::ok(rss(items, R"(<?xml version="1.0" encoding="GB2312"?>)"), "text/xml"));
    // The empty declaration leaves the charset in the Content-Type header as the only sign of the
    // encoding.
    server.route("/header", Response::ok(rss(items, ""), "application/rss+xml; charset=GBK"));
    for (const char* path : {"/declared", "/header"}) {
        SCOPED_TRACE(path);
        const FeedResult result = fetch(path);
        ASSERT_EQ(result.items.size(), 1u);
        EXPECT_EQ(result.items[0].title, QStringLiteral("新闻标题"));
        EXPECT_EQ(result.items[0].description, QStringLiteral("中文摘要"));
    }
}

TEST_F(FeedReaderTest, ANewerFetchCancelsTheOlder)
{
    server.route("/older", Response::ok(rss(item("Older", "http://g.example/1", ""))));
    server.route("/newer", Response::ok(rss(item("Newer", "http://g.example/2", ""))));
    // The older fetch starts without a wait, so it is still running when the newer one begins.
    reader.fetch(server.url(QStringLiteral("/older")).toString());
    // The older probe's answer is on its way when the newer fetch starts.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests().empty(); }, WaitLimitMs));

    // fetch() expects exactly one result, so the older fetch must report nothing.
    const FeedResult result = fetch("/newer");
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].title, QStringLiteral("Newer"));
}

TEST_F(FeedReaderTest, AbortOrDestructionMidFetchReportsNothing)
{
    // probe-hangs leaves the POST unanswered. load-hangs answers the probe and leaves the GET
    // hanging, so the abort falls in each phase in turn.
    server.route("POST", "/probe-hangs", Response::neverAnswer());
    server.route("POST", "/load-hangs", Response::ok("probe"));
    server.route("GET", "/load-hangs", Response::neverAnswer());
    for (const char* path : {"/probe-hangs", "/load-hangs"}) {
        SCOPED_TRACE(path);
        for (const bool destroy : {false, true}) {
            // A separate reader for each run, so destroying it leaves the fixture's reader
            // untouched.
            auto owned = std::make_unique<FeedReader>();
            int reports = 0;
            QObject::connect(owned.get(), &FeedReader::finished, [&reports] { ++reports; });
            const size_t before = server.requests().size();
            // One request for probe-hangs; two, the POST and the GET, for load-hangs. The wait
            // ensures the abort or destruction comes while that request hangs.
            const size_t expected = before + (QByteArray(path) == "/load-hangs" ? 2 : 1);
            owned->fetch(server.url(QString::fromLatin1(path)).toString());
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == expected; }, WaitLimitMs));
            if (destroy) {
                owned.reset();
            } else {
                owned->abort();
                EXPECT_FALSE(owned->isFetching());
            }
            // Delivers any queued signal that the abort or destruction might have left, so a late
            // report would be counted.
            QCoreApplication::processEvents();
            EXPECT_EQ(reports, 0);
        }
    }
}

// The document is read on a worker thread; whatever ends the fetch meanwhile drops its report.
TEST_F(FeedReaderTest, AbortDestructionOrANewerFetchWhileTheDocumentIsReadDropItsReport)
{
    // 2000 items keep the worker busy long enough for the queued handler to end the fetch before
    // the parse reports.
    server.route("/big", Response::ok(rss(manyItems(2000))));
    server.route("/newer", Response::ok(rss(item("Newer", "http://g.example/2", ""))));
    enum class End { Abort, Destroy, NewerFetch };
    for (const End end : {End::Abort, End::Destroy, End::NewerFetch}) {
        SCOPED_TRACE(int(end));
        auto owned = std::make_unique<FeedReader>();
        std::vector<FeedResult> reports;
        // The connection belongs to owned, so it goes when owned is destroyed.
        QObject::connect(owned.get(), &FeedReader::finished, [&reports](const FeedResult& r) { reports.push_back(r); });
        bool ended = false;
        // Queued: it runs once the parse has started, and before the parse can report.
        QObject::connect(owned.get(), &FeedReader::noted, &server, [&](const QString& line) {
            // Acts on the note whose text starts with this prefix, and only once; ended ignores
            // any later notes.
            if (!line.startsWith(QStringLiteral("内容类型")) || ended)
                return;
            ended = true;
            if (end == End::Abort)
                owned->abort();
            else if (end == End::Destroy)
                owned.reset();
            else
                owned->fetch(server.url(QStringLiteral("/newer")).toString());
        }, Qt::QueuedConnection);
        owned->fetch(server.url(QStringLiteral("/big")).toString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, WaitLimitMs));
        // The newer fetch must report its one item, while the big document's result is dropped.
        if (end == End::NewerFetch) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, WaitLimitMs));
            ASSERT_EQ(reports.back().items.size(), 1u);
            EXPECT_EQ(reports.back().items[0].title, QStringLiteral("Newer"));
        }
        // Waits for the pool's workers so a late parse result has been posted. processEvents then
        // delivers it, and the deferred-delete pass finishes objects scheduled with deleteLater.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Exactly one report for the newer fetch and none for abort or destruction, counted after
        // every late event has had its chance.
        EXPECT_EQ(reports.size(), end == End::NewerFetch ? 1u : 0u);
        if (owned) {
            EXPECT_FALSE(owned->isFetching());
        }
    }
}

TEST_F(FeedReaderTest, MessagesAreTheBarsSingleTitles)
{
    // Each outcome maps to one message title. Items maps to empty text, so the bar shows nothing
    // for a successful fetch.
    EXPECT_EQ(FeedReader::messageTitle(Outcome::NoAddress), QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!"));
    EXPECT_EQ(FeedReader::messageTitle(Outcome::EmptyChannel), QStringLiteral("该频道内容为空!请更换新闻地址!"));
    EXPECT_EQ(FeedReader::messageTitle(Outcome::Items), QStringLiteral(""));
}

TEST_F(FeedReaderTest, SummariesInCdataOrEscapedAreReadAsHtml)
{
    // The first item puts markup, a line break and spaces inside CDATA. The second escapes its
    // HTML as entities, with an ampersand escaped twice.
    const QByteArray items = "<item><title><![CDATA[ Breaking:\n  <b>news</b> ]]></title>"
                             "<description><![CDATA[<p>One<br>Two &amp; three</p>]]></description></item>"
                             "<item><title>Escaped</title><description>&lt;p&gt;Fish &amp;amp; chips&lt;/p&gt;"
                             "&lt;p&gt;Peas&lt;/p&gt;</description></item>";
    const FeedResult result = FeedReader::parse(rss(items));

    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0].title, QStringLiteral("Breaking: news")); // a caption is the text the markup shows
    // Inside CDATA the HTML is decoded once: the br becomes a new line and &amp; becomes &.
    EXPECT_EQ(result.items[0].description, QStringLiteral("One\nTwo & three"));
    // The XML entities are undone first, giving HTML; that HTML's &amp; then decodes to &, so
    // &amp;amp; ends as one ampersand, and the two paragraphs make two lines.
    EXPECT_EQ(result.items[1].description, QStringLiteral("Fish & chips\nPeas"));
}

TEST(FeedTextTest, SummariesBecomeTidyPlainText)
{
    struct Case {
        const char16_t* written;
        const char16_t* shown;
    };
    // Each case pairs a summary as written with the plain text expected from FeedText::summary.
    const Case cases[] = {
        // HTML: tags go, references are decoded, breaks and blocks make lines.
        {u"<p>Tom &amp; Jerry&nbsp;&eacute;&#233;&#x4E2D;&hellip; &#147;q&#148; &#128512;</p>",
         u"Tom & Jerry éé中… “q” 😀"},
        {u"First<br>second<BR/>third<br />fourth<p>para</p><p>next</p><ul><li>a</li><li>b</li></ul><h2>Head</h2>tail",
         u"First\nsecond\nthird\nfourth\npara\nnext\na\nb\nHead\ntail"},
        {u"<script type=\"text/javascript\">if (a<b) alert('</p>')</script>Text<STYLE>p { color: red }</STYLE> more",
         u"Text more"},
        {u"a<!-- <p>hidden</p> -->b<img src=\"pic.png\" alt=\"x\"/>c", u"abc"},
        {u"<a href=\"http://x.example/?a>b\" title='it>s'>link</a>", u"link"},
        {u"<div>  many\n\t spaces   here </div>", u"many spaces here"},
        {u"a<br><br><br><br>b<p></p><p></p><p>c</p>", u"a\n\nb\nc"},
        {u"<b>a < b</b> &bogus; & <i>x</i> &#0; <unclosed", u"a < b &bogus; & x \uFFFD <unclosed"},
        {u"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", u"1 2\n3"},
        // Plain text keeps its lines; spaces and blank-line runs are tidied.
        {u"  Line one\r\nLine two\n\n\n\nLine   three\t \n ", u"Line one\nLine two\n\nLine three"},
        {u"Fish & chips < 5 \u20AC; x>y", u"Fish & chips < 5 \u20AC; x>y"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString written = QString::fromUtf16(c.written);
        SCOPED_TRACE(written.toStdString());
        // summary is called directly on the text, with no XML or network involved.
        EXPECT_EQ(FeedText::summary(written), QString::fromUtf16(c.shown));
    }
}

TEST(FeedTextTest, TitlesAreOneLineAndLinksTrimmed)
{
    // The no-break space, tab and CR LF count as whitespace; runs collapse to one space and the
    // ends are trimmed.
    EXPECT_EQ(FeedText::title(QStringLiteral(" Big\n\tnews\u00A0 \r\n today  ")), QStringLiteral("Big news today"));
    // title() leaves entities and tags as written; decoding markup is not its work.
    EXPECT_EQ(FeedText::title(QStringLiteral("AT&amp;T <b>")), QStringLiteral("AT&amp;T <b>"));
    // link() trims only the ends; the inner space stays.
    EXPECT_EQ(FeedText::link(QStringLiteral(" \n http://h.example/a b \t")), QStringLiteral("http://h.example/a b"));
}

// A link that could not be opened as a web page is not kept: the bar never holds a local path or a
// script as an item's link, nor a relative link it cannot resolve.
TEST(FeedLinkTest, AreAbsoluteWebAddressesOrEmpty)
{
    // The feed's address sits in a folder, so a relative link such as news/1 resolves inside that
    // folder.
    const QUrl address(QStringLiteral("http://news.example/dir/feed.xml"));
    // Each tuple gives the link as written, the expected link with the feed's address, and the
    // expected link with none.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // written, kept with the feed's address, kept without one
        {"https://h.example/a?b=1#c", "https://h.example/a?b=1#c", "https://h.example/a?b=1#c"},
        {"HTTP://H.example/", "HTTP://H.example/", "HTTP://H.example/"},
        {"/news/1", "http://news.example/news/1", ""},
        {" news/1 ", "http://news.example/dir/news/1", ""},
        {"//h.example/a", "http://h.example/a", ""},
        {"javascript:alert(1)", "", ""},
        {"file:///etc/passwd", "", ""},
        {"ftp://h.example/a", "", ""},
        {"http://", "", ""},
        {"", "", ""},
    };
    for (const auto& [written, resolved, alone] : cases) {
        const QByteArray document = rss(item("T", written, "D"));
        // Passing the feed's address lets relative and scheme-relative links resolve against it.
        const FeedResult withAddress = parseFeed(document, QString(), address);
        // Without an address only absolute http or https links are kept; every other kind gives an
        // empty link.
        const FeedResult withoutAddress = FeedReader::parse(document);
        ASSERT_EQ(withAddress.items.size(), 1u) << written;
        ASSERT_EQ(withoutAddress.items.size(), 1u) << written;
        EXPECT_EQ(withAddress.items[0].link, QString::fromLatin1(resolved)) << written;
        EXPECT_EQ(withoutAddress.items[0].link, QString::fromLatin1(alone)) << written;
    }
}

} // namespace
