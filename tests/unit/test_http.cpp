#include "core/HttpRequest.h"

#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

using Response = TestHttpServer::Response;

// Generous: only a broken request waits this long.
constexpr int WaitLimitMs = 20000;
// The deadline of a request that follows a hostile answer. After endless headers Qt's network thread
// first reads what the shut-down connection had received, a byte at a time (seconds on a busy
// machine); a connection kept for ever would hold the request past any deadline.
constexpr int AfterStuckDeadlineMs = 15000;

// Waits for the end of a started request; true when finished() came, and came once.
bool waitForFinished(HttpRequest& request)
{
    QSignalSpy spy(&request, &HttpRequest::finished);
    if (!spy.wait(WaitLimitMs))
        return false;
    QCoreApplication::processEvents();
    return spy.count() == 1;
}

class HttpRequestTest : public ::testing::Test {
protected:
    // GETs the path of the test server and waits for the end.
    void fetch(const QByteArray& path, int deadlineMs = 5000)
    {
        request.get(server.url(QString::fromLatin1(path)), deadlineMs);
        ASSERT_TRUE(waitForFinished(request));
    }

    TestHttpServer server;
    HttpRequest request;
};

TEST_F(HttpRequestTest, PostArrivesIntactWithItsHeaderAndUserAgent)
{
    const QByteArray body = "YourName=Qibar&OtherInfo=How   are   you";
    server.route("POST", "/probe", Response::ok("fine", "text/plain"));
    request.post(server.url(QStringLiteral("/probe")), body, {{"Content-Type", "application/x-www-form-urlencoded"}},
                 5000);
    ASSERT_TRUE(waitForFinished(request));

    ASSERT_EQ(server.requests().size(), 1u);
    const TestHttpServer::Request& got = server.requests().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/probe");
    EXPECT_EQ(got.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.header("User-Agent"), "quorvalen/9.34");
    EXPECT_EQ(got.body, body);
    EXPECT_EQ(request.status(), 200);
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.body(), "fine");
    EXPECT_FALSE(request.isRunning());
}

TEST_F(HttpRequestTest, EveryStatusIsAnAnswerWithItsBody)
{
    for (int status : {200, 404, 405, 500}) {
        SCOPED_TRACE(status);
        server.route("/page", Response::withStatus(status, "page " + QByteArray::number(status)));
        fetch("/page");
        EXPECT_EQ(request.status(), status);
        EXPECT_TRUE(request.succeeded());
        EXPECT_EQ(request.body(), "page " + QByteArray::number(status));
    }
}

TEST_F(HttpRequestTest, MethodsCanBeAnsweredDifferently)
{
    server.route("POST", "/feed", Response::withStatus(404));
    server.route("/feed", Response::ok("<rss/>"));
    request.post(server.url(QStringLiteral("/feed")), "x", {{"Content-Type", "text/plain"}}, 5000);
    ASSERT_TRUE(waitForFinished(request));
    EXPECT_EQ(request.status(), 404);
    fetch("/feed");
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.body(), "<rss/>");
}

TEST_F(HttpRequestTest, NoAnswerMeansNoStatusAndFinishesFromTheEventLoop)
{
    QTemporaryFile localFile;
    ASSERT_TRUE(localFile.open());
    localFile.write("<rss>local secret</rss>");
    localFile.flush();
    server.route("/hang-up", Response::closeWithoutAnswer());

    const std::vector<std::pair<const char*, QUrl>> cases = {
        {"refused", TestHttpServer::refusedUrl()},
        {"closed without answer", server.url(QStringLiteral("/hang-up"))},
        {"empty", QUrl()},
        {"invalid", QUrl(QStringLiteral("http://exa mple.com/"))},
        {"no host", QUrl(QStringLiteral("http:///feed"))},
        {"file", QUrl::fromLocalFile(localFile.fileName())},
        {"ftp", QUrl(QStringLiteral("ftp://127.0.0.1/feed"))},
        {"data", QUrl(QStringLiteral("data:text/plain,hello"))},
    };
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        QSignalSpy spy(&request, &HttpRequest::finished);
        request.get(url, 5000);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_TRUE(request.isRunning());
        ASSERT_TRUE(spy.wait(WaitLimitMs));
        EXPECT_EQ(request.status(), std::nullopt);
        EXPECT_FALSE(request.succeeded());
        EXPECT_TRUE(request.body().isEmpty());
        EXPECT_FALSE(request.errorString().isEmpty());
    }
}

TEST_F(HttpRequestTest, DeadlineBoundsTheWholeExchange)
{
    server.route("/silent", Response::neverAnswer());
    fetch("/silent", 300);
    EXPECT_EQ(request.status(), std::nullopt);
    EXPECT_FALSE(request.succeeded());

    // Each chunk comes well within the deadline, the whole body does not.
    server.route("/drip", Response::ok(QByteArray(40, 'a')).dripped(4, 100));
    fetch("/drip", 300);
    EXPECT_EQ(request.status(), 200);
    EXPECT_FALSE(request.succeeded());
    EXPECT_TRUE(request.body().isEmpty());

    server.route("/quick-drip", Response::ok(QByteArray(40, 'a')).dripped(10, 10));
    fetch("/quick-drip", 5000);
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.body(), QByteArray(40, 'a'));
}

TEST_F(HttpRequestTest, RedirectsAreFollowedToHttpOnly)
{
    server.route("/old", Response::redirect("/feed", 301));
    server.route("/feed", Response::ok("<rss/>"));
    fetch("/old");
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.body(), "<rss/>");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests().back().target, "/feed");

    server.route("/loop", Response::redirect("/loop"));
    fetch("/loop");
    EXPECT_FALSE(request.succeeded());

    QTemporaryFile localFile;
    ASSERT_TRUE(localFile.open());
    localFile.write("local secret");
    localFile.flush();
    server.route("/to-file", Response::redirect(QUrl::fromLocalFile(localFile.fileName()).toEncoded()));
    fetch("/to-file");
    EXPECT_FALSE(request.succeeded());
    EXPECT_FALSE(request.body().contains("local secret"));
}

TEST_F(HttpRequestTest, GzipIsDecoded)
{
    const QByteArray text = QByteArray("<rss><channel><title>News</title></channel></rss>").repeated(50);
    server.route("/gz", Response::ok(text).gzipped());
    fetch("/gz");
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.body(), text);
}

// gzip is decoded as it arrives, so a stream cut off in transit is told from a whole one, and the
// decoded size is capped too.
TEST_F(HttpRequestTest, CompressedAnswersThatAreCutDamagedOrTooLargeFail)
{
    const QByteArray text = QByteArray("<rss><channel><title>News</title></channel></rss>\n").repeated(2000);
    const Response whole = Response::ok(text).gzipped();
    const qint64 size = whole.body.size();
    server.route("/whole", Response(whole).cutOff(size)); // ended by the close, but whole
    server.route("/cut", Response(whole).cutOff(size - 8)); // the gzip trailer is missing
    server.route("/half", Response(whole).cutOff(size / 2));
    server.route("/damaged", Response::ok(QByteArray(100, 'x')).header("Content-Encoding", "gzip"));
    server.route("/bomb", Response::ok(QByteArray(HttpRequest::MaxBodyBytes + 1, '\0')).gzipped());
    const std::pair<const char*, HttpRequest::Failure> cases[] = {
        {"/whole", HttpRequest::Failure::None},
        {"/cut", HttpRequest::Failure::Incomplete},
        {"/half", HttpRequest::Failure::Incomplete},
        {"/damaged", HttpRequest::Failure::BadEncoding},
        {"/bomb", HttpRequest::Failure::TooLarge},
    };
    for (const auto& [path, failure] : cases) {
        SCOPED_TRACE(path);
        fetch(path);
        EXPECT_EQ(request.failure(), failure);
        EXPECT_EQ(request.succeeded(), failure == HttpRequest::Failure::None);
        EXPECT_EQ(request.body(), failure == HttpRequest::Failure::None ? text : QByteArray());
    }
}

// Qt reads headers without a bound on their size: their time is bounded instead, and the connection
// ends with it. Left open, it would hold Qt's network thread, and the next request would wait behind it.
TEST_F(HttpRequestTest, HeadersThatNeverEndFailAtTheirDeadlineAndFreeTheNetwork)
{
    server.route("/endless", Response::endlessHeaders());
    request.setHeaderDeadline(300);
    fetch("/endless", 15000);
    EXPECT_EQ(request.failure(), HttpRequest::Failure::HeadersTimedOut);
    EXPECT_FALSE(request.status().has_value());
    EXPECT_FALSE(request.succeeded());

    // The short header deadline was for the endless headers only: the next request waits for the
    // network thread to let go of the dead connection, and only its whole deadline bounds that.
    request.setHeaderDeadline(HttpRequest::HeaderDeadlineMs);
    server.route("/after", Response::ok("<rss/>"));
    fetch("/after", AfterStuckDeadlineMs);
    EXPECT_TRUE(request.succeeded()) << request.errorString().toStdString();
}

// The hostile answers reach every kind of request the program makes: the feed's POST probe (whose
// body makes Qt start it from a queued call, after post() has returned), a GET, and a GET whose own
// deadline is shorter than the header deadline (the probe's and the version check's). Each ends in
// its bounds, and the network is free for the next request.
TEST_F(HttpRequestTest, HostileAnswersEndWithinTheirBoundsOnEveryKindOfRequest)
{
    server.route("/endless-body", Response::endlessBody());
    server.route("/endless-headers", Response::endlessHeaders());
    server.route("/after", Response::ok("<rss/>"));
    struct Case {
        const char* name;
        bool post;
        const char* path;
        int deadlineMs;
        int headerDeadlineMs;
        HttpRequest::Failure failure;
    };
    const Case cases[] = {
        {"POST, endless body", true, "/endless-body", 20000, HttpRequest::HeaderDeadlineMs,
         HttpRequest::Failure::TooLarge},
        {"GET, endless body", false, "/endless-body", 20000, HttpRequest::HeaderDeadlineMs,
         HttpRequest::Failure::TooLarge},
        {"POST, endless headers", true, "/endless-headers", 15000, 300, HttpRequest::Failure::HeadersTimedOut},
        {"GET, endless headers", false, "/endless-headers", 15000, 300, HttpRequest::Failure::HeadersTimedOut},
        // The whole deadline comes first: the connection still goes down with it.
        {"POST, endless headers, short deadline", true, "/endless-headers", 300, HttpRequest::HeaderDeadlineMs,
         HttpRequest::Failure::TimedOut},
        {"GET, endless headers, short deadline", false, "/endless-headers", 300, HttpRequest::HeaderDeadlineMs,
         HttpRequest::Failure::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.setHeaderDeadline(c.headerDeadlineMs);
        const QUrl url = server.url(QString::fromLatin1(c.path));
        if (c.post)
            request.post(url, "YourName=Qibar", {{"Content-Type", "application/x-www-form-urlencoded"}}, c.deadlineMs);
        else
            request.get(url, c.deadlineMs);
        ASSERT_TRUE(waitForFinished(request));
        EXPECT_EQ(request.failure(), c.failure);
        EXPECT_TRUE(request.body().isEmpty());

        request.setHeaderDeadline(HttpRequest::HeaderDeadlineMs);
        fetch("/after", AfterStuckDeadlineMs);
        EXPECT_TRUE(request.succeeded());
    }
}

// The connections that go down with a stuck request's are those of every request to the same server:
// such a request is sent again a moment later, on a connection of its own, and then arrives.
TEST_F(HttpRequestTest, ARequestCutWithAStuckOnesConnectionIsSentAgain)
{
    server.route("/endless", Response::endlessHeaders());
    const QByteArray text = QByteArray("<rss/>").repeated(8);
    server.route("/slow", Response::ok(text).dripped(1, 40)); // well past the stuck one's deadline
    HttpRequest neighbour;
    neighbour.get(server.url(QStringLiteral("/slow")), 15000);
    request.setHeaderDeadline(200);
    request.get(server.url(QStringLiteral("/endless")), 15000);
    ASSERT_TRUE(waitForFinished(request));
    EXPECT_EQ(request.failure(), HttpRequest::Failure::HeadersTimedOut);

    ASSERT_TRUE(waitForFinished(neighbour));
    EXPECT_TRUE(neighbour.succeeded()) << neighbour.errorString().toStdString();
    EXPECT_EQ(neighbour.body(), text);
}

TEST_F(HttpRequestTest, BodyIsCappedAtSixteenMebibytes)
{
    server.route("/limit", Response::huge(HttpRequest::MaxBodyBytes));
    fetch("/limit", 20000);
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.body().size(), HttpRequest::MaxBodyBytes);

    server.route("/huge", Response::huge(HttpRequest::MaxBodyBytes + 1));
    fetch("/huge", 20000);
    EXPECT_FALSE(request.succeeded());
    EXPECT_TRUE(request.body().isEmpty());
}

TEST_F(HttpRequestTest, CharsetOfTheContentTypeIsExposed)
{
    server.route("/gbk", Response::ok("<rss/>", "application/rss+xml; charset=GBK"));
    fetch("/gbk");
    EXPECT_EQ(request.charset(), QStringLiteral("GBK"));

    server.route("/plain", Response::ok("<rss/>", "text/xml"));
    fetch("/plain");
    EXPECT_EQ(request.charset(), QStringLiteral(""));
}

TEST_F(HttpRequestTest, AbortedRequestsNeverFinish)
{
    server.route("/silent", Response::neverAnswer());
    server.route("/slow", Response::ok("done").dripped(1, 50));
    HttpRequest refused;
    HttpRequest running;
    QSignalSpy refusedSpy(&refused, &HttpRequest::finished);
    QSignalSpy runningSpy(&running, &HttpRequest::finished);
    refused.get(QUrl(), 5000);
    refused.abort();
    running.get(server.url(QStringLiteral("/silent")), 5000);
    QSignalSpy received(&server, &TestHttpServer::requestReceived);
    ASSERT_TRUE(received.wait(WaitLimitMs));
    running.abort();
    EXPECT_FALSE(refused.isRunning());
    EXPECT_FALSE(running.isRunning());

    // Gives any late signal its chance.
    fetch("/slow");
    EXPECT_EQ(refusedSpy.count(), 0);
    EXPECT_EQ(runningSpy.count(), 0);
}

TEST_F(HttpRequestTest, DeletingARequestIsSafeAtAnyTime)
{
    server.route("/silent", Response::neverAnswer());
    server.route("/slow", Response::ok("done").dripped(1, 50));
    auto* inFlight = new HttpRequest;
    inFlight->get(server.url(QStringLiteral("/silent")), 5000);
    QSignalSpy received(&server, &TestHttpServer::requestReceived);
    ASSERT_TRUE(received.wait(WaitLimitMs));
    delete inFlight;

    // Receivers may delete the request from its own finished(), whichever way it ended.
    for (const QUrl& url : {server.url(QStringLiteral("/slow")), QUrl()}) {
        auto* selfDeleting = new HttpRequest;
        QSignalSpy destroyed(selfDeleting, &QObject::destroyed);
        QObject::connect(selfDeleting, &HttpRequest::finished, [selfDeleting] { delete selfDeleting; });
        selfDeleting->get(url, 5000);
        EXPECT_TRUE(destroyed.wait(WaitLimitMs));
    }
    fetch("/slow");
    EXPECT_TRUE(request.succeeded());
}

} // namespace
