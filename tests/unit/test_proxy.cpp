/*
 * Tests how the feed reader chooses a proxy from the usual proxy environment variables, and how it
 * reports proxy failures. A table test calls proxyFor directly with a ProxyEnvironment and checks
 * the chosen proxy through proxyName. ProxyTest clears all eight variables for each test and
 * restores the saved ones afterwards, so each test sets only what it needs. A TestHttpServer acts
 * as the proxy, and its recorded requests show what went through it, while fetch runs one
 * FeedReader fetch and waits for its result.
 */
#include "core/ProxySettings.h"
#include "feeds/FeedReader.h"

#include "support/TestHttpServer.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Response = TestHttpServer::Response;
using Outcome = FeedResult::Outcome;

// A fetch that reports nothing within 20 seconds fails the test.
constexpr int WaitLimitMs = 20000;
// Lower and upper case names are both cleared and restored, since either case is read.
constexpr const char* ProxyVariables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                          "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};

// A host name that never resolves (RFC 6761): only a proxy can reach it.
const QString FeedAddress = QStringLiteral("http://feeds.invalid/rss");
// A non-ASCII item title checks that the body arrives intact through the proxy.
const QByteArray Feed = R"(<?xml version="1.0" encoding="utf-8"?><rss version="2.0"><channel><title>C</title>)"
                        R"(<item><title>经代理的新闻</title><link>http://feeds.invalid/1</link></item></channel></rss>)";

TEST(ProxySettings, EnvironmentChoosesTheProxyAsCurlDoes)
{
    struct Variables {
        const char* http = nullptr; // http_proxy
        const char* https = nullptr;
        const char* all = nullptr;
        const char* noProxy = nullptr;
    };
    struct Case {
        const char* url;
        Variables variables;
        const char* expected; // proxyName, or nullptr to go direct
    };
    const Case cases[] = {
        {"http://news.example/rss", {}, nullptr},
        {"http://news.example/rss", {"proxy.lan:3128", {}, {}, {}}, "http://proxy.lan:3128"},
        {"http://news.example/rss", {"http://proxy.lan", {}, {}, {}}, "http://proxy.lan:80"},
        {"https://news.example/rss", {"http://plain.lan:1", "http://tls.lan:2", {}, {}}, "http://tls.lan:2"},
        {"https://news.example/rss", {"http://plain.lan:1", {}, {}, {}}, nullptr}, // http_proxy is for http only
        {"https://news.example/rss", {{}, {}, "socks5h://socks.lan", {}}, "socks5://socks.lan:1080"},
        {"http://news.example/rss", {{}, {}, "socks5://socks.lan:9050", {}}, "socks5://socks.lan:9050"},
        {"http://news.example/rss", {"p:1", {}, {}, "*"}, nullptr},
        {"http://news.example/rss", {"p:1", {}, {}, "other.example, example"}, nullptr}, // a domain and its hosts
        {"http://a.news.example/rss", {"p:1", {}, {}, ".news.example"}, nullptr},
        {"http://NEWS.example/rss", {"p:1", {}, {}, "news.EXAMPLE"}, nullptr},
        {"http://badnews.example/rss", {"p:1", {}, {}, "news.example"}, "http://p:1"}, // not a subdomain
        {"http://news.example:8080/rss", {"p:1", {}, {}, "news.example:8080"}, nullptr},
        {"http://news.example/rss", {"p:1", {}, {}, "news.example:8080"}, "http://p:1"}, // another port
        {"http://127.0.0.1:8080/rss", {"p:1", {}, {}, "localhost 127.0.0.1"}, nullptr},
        {"http://[::1]:8080/rss", {"p:1", {}, {}, "[::1]:8080"}, nullptr},
        {"http://127.0.0.2/rss", {"p:1", {}, {}, "127.0.0.1"}, "http://p:1"},
        {"http://news.example/rss", {"https://tls-proxy.lan", {}, {}, {}}, nullptr}, // not a proxy Qt speaks
    };
    for (const Case& c : cases) {
        const Variables& v = c.variables;
        // An unset variable is a nullptr, which gives a null string here.
        const ProxyEnvironment environment{QLatin1String(v.http), QLatin1String(v.https), QLatin1String(v.all),
                                           QLatin1String(v.noProxy)};
        const std::optional<QNetworkProxy> proxy = proxyFor(QUrl(QLatin1String(c.url)), environment);
        // The URL and all four variables, printed when a case fails.
        const QString shown = QLatin1String(c.url) + QLatin1Char(' ') + environment.http + QLatin1Char(' ')
            + environment.https + QLatin1Char(' ') + environment.all + QLatin1Char(' ') + environment.noProxy;
        ASSERT_EQ(proxy.has_value(), c.expected != nullptr) << qPrintable(shown);
        if (proxy) {
            EXPECT_EQ(proxyName(*proxy), QLatin1String(c.expected)) << qPrintable(shown);
        }
    }
}

class ProxyTest : public ::testing::Test {
protected:
    // Variables that are set are saved before every one is unset.
    ProxyTest()
    {
        for (const char* name : ProxyVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        // Collects the reader's notes for the tests that check what it logged.
        QObject::connect(&reader, &FeedReader::noted, [this](const QString& line) { notes << line; });
    }
    // Unsets whatever a test set, then puts back only the saved values.
    ~ProxyTest() override
    {
        for (const char* name : ProxyVariables)
            qunsetenv(name);
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    // Connects to finished only for this call and disconnects afterwards, so a late result cannot
    // write to a local that is gone. If none arrives in time, the failed expectation is reported
    // and an empty FeedResult is returned.
    FeedResult fetch(const QString& address)
    {
        std::optional<FeedResult> result;
        const QMetaObject::Connection connection =
            QObject::connect(&reader, &FeedReader::finished, [&result](const FeedResult& r) { result = r; });
        reader.fetch(address);
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, WaitLimitMs));
        QObject::disconnect(connection);
        return result.value_or(FeedResult{});
    }
    // The proxy address names the test server's own port.
    QString proxyAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()); }

    TestHttpServer proxy; // as an HTTP proxy: it answers the absolute addresses it is sent
    FeedReader reader;
    QStringList notes;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(ProxyTest, PlainProxyReachesAHostOnlyItCanResolveAndVerboseNamesIt)
{
    proxy.route(FeedAddress.toLatin1(), Response::ok(Feed));
    qputenv("HTTP_PROXY", proxyAddress().toLatin1()); // the upper-case name counts too
    const FeedResult result = fetch(FeedAddress);
    ASSERT_EQ(result.outcome, Outcome::Items);
    EXPECT_EQ(result.items.at(0).title, QStringLiteral("经代理的新闻"));
    // Two requests, a probe and the load, both go to the proxy.
    ASSERT_EQ(proxy.requests().size(), 2u); // the probe and the load, both at the proxy
    // A plain proxy is sent the absolute address, with the feed's host in the Host header.
    EXPECT_EQ(proxy.requests().at(1).target, FeedAddress.toLatin1());
    EXPECT_EQ(proxy.requests().at(1).header("Host"), "feeds.invalid");
    // The verbose note must name the address and the proxy exactly once.
    EXPECT_TRUE(notes.filter(QStringLiteral("GET %1 经代理服务器 %2:").arg(FeedAddress, proxyAddress())).size() == 1)
        << qPrintable(notes.join(QLatin1Char('\n')));
}

// The proxy refuses the tunnel: what it was asked proves the CONNECT, and the bar names the proxy.
TEST_F(ProxyTest, HttpsGoesThroughConnectAndA407NamesTheProxy)
{
    // Replies to the tunnel request with 407 and an authentication challenge.
    proxy.route("CONNECT", "feeds.invalid:443", Response::withStatus(407).header("Proxy-Authenticate", "Basic realm=\"lan\""));
    // This all_proxy points at port 1; the test passes only if https_proxy takes precedence over
    // it.
    qputenv("all_proxy", "http://127.0.0.1:1"); // https_proxy comes first
    qputenv("https_proxy", proxyAddress().toLatin1());
    const FeedResult result = fetch(QStringLiteral("https://feeds.invalid/rss"));
    ASSERT_FALSE(proxy.requests().empty());
    EXPECT_EQ(proxy.requests().front().method, "CONNECT");
    EXPECT_EQ(proxy.requests().front().target, "feeds.invalid:443");
    // The failure is reported as NoAddress, with a title naming the proxy and the 407.
    EXPECT_EQ(result.outcome, Outcome::NoAddress);
    EXPECT_EQ(FeedReader::messageTitle(result),
              QStringLiteral("代理服务器 %1 要求身份验证(407),请检查代理的用户名和密码").arg(proxyAddress()));
}

TEST_F(ProxyTest, ARefusingProxyIsNamedInsteadOfTheNetwork)
{
    // Nothing listens on this address, so connecting to it is refused.
    const QUrl refused = TestHttpServer::refusedUrl();
    const QString refusedProxy = QStringLiteral("http://127.0.0.1:%1").arg(refused.port());
    qputenv("http_proxy", refusedProxy.toLatin1());
    const FeedResult result = fetch(FeedAddress);
    EXPECT_EQ(result.outcome, Outcome::NoAddress);
    // The refusal is put on the proxy, not on the network.
    EXPECT_EQ(FeedReader::messageTitle(result), QStringLiteral("代理服务器 %1 拒绝连接").arg(refusedProxy));
    EXPECT_TRUE(reader.failureReason().startsWith(QStringLiteral("无法通过代理服务器连接(")))
        << qPrintable(reader.failureReason());
}

TEST_F(ProxyTest, AHostNoProxyListsGoesDirect)
{
    TestHttpServer direct;
    direct.route("/rss", Response::ok(Feed));
    qputenv("http_proxy", proxyAddress().toLatin1());
    qputenv("NO_PROXY", "example.org, 127.0.0.1");
    const FeedResult result = fetch(direct.url(QStringLiteral("/rss")).toString());
    EXPECT_EQ(result.outcome, Outcome::Items);
    // Both requests reach the server itself; none reach the proxy, and no note mentions a proxy.
    EXPECT_EQ(direct.requests().size(), 2u);
    EXPECT_TRUE(proxy.requests().empty());
    EXPECT_TRUE(notes.filter(QStringLiteral("经代理服务器")).isEmpty());
}

} // namespace
