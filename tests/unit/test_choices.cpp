#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/SeenHeadlines.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>

namespace {

// An RSS item dated at the hour of 13 December 2026, UTC.
QByteArray datedItem(const QByteArray& title, int hour)
{
    return "<item><title>" + title + "</title><link>http://link/" + title + "</link><pubDate>Sun, 13 Dec 2026 "
        + QByteArray::number(hour).rightJustified(2, '0') + ":00:00 GMT</pubDate></item>";
}

QByteArray channel(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>c</title>" + items + "</channel></rss>";
}

class ChoicesTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        server.route("/a", TestHttpServer::Response::ok(rss(3)));
        setFeeds({QStringLiteral("/a")});
    }

    QStringList captions()
    {
        QStringList shown;
        for (const StripLabel& title : strip().titles)
            shown << title.caption;
        return shown;
    }
    std::vector<bool> badges()
    {
        std::vector<bool> marked;
        for (const StripLabel& title : strip().titles)
            marked.push_back(title.badge);
        return marked;
    }
    // Scrolls until the last title has left the bar, then lets the tick end the pass and waits for
    // the next one on the strip.
    void scrollThroughPass()
    {
        TitleStrip& strip = BarTest::strip();
        const auto passed = [&strip] {
            const StripLabel& last = strip.titles.back();
            return strip.stripLeft() + last.left + last.width <= 0;
        };
        for (int tick = 0; tick < 10000 && !passed(); ++tick)
            scroller().onScrollTick();
        ASSERT_TRUE(passed());
        QSignalSpy laidOut(&scroller(), &BarScroller::stripLaidOut);
        scroller().onScrollTick();
        ASSERT_TRUE(laidOut.wait(10000));
    }
};

TEST_F(ChoicesTest, KeywordsChooseTheHeadlinesAndAFeedWithNoneLeftSaysSo)
{
    settings().hideWords = QStringLiteral("TITLE 1");
    load();
    endPassAndWait();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Title 0"), QStringLiteral("Title 2")}));
    EXPECT_EQ(ticker.barState().itemLinks[1], QStringLiteral("http://link/2"));

    // The feed's own lists replace the global ones.
    feedLists().OwnKeywords.insert(server.url(QStringLiteral("/a")).toString(), KeywordLists{{}, {QStringLiteral("ｔｉｔｌｅ １")}});
    endPassAndWait();
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Title 1")});

    settings().hideWords = QStringLiteral("title");
    feedLists().OwnKeywords.clear();
    endPassAndWait();
    EXPECT_EQ(captions(), QStringList{QStringLiteral("该频道的新闻都被关键词过滤掉了!请检查关键词设置。")});
    EXPECT_EQ(strip().titles[0].summary, QStringLiteral("3 条新闻没有一条通过关键词过滤。"));
    EXPECT_EQ(scroller().stripContent(), BarScroller::StripContent::Message);
}

// Every checked feed in each pass, newest first, each title after its feed's name; a feed that fails
// says so once and the others go on; every pass is a round.
TEST_F(ChoicesTest, OneStreamShowsEveryCheckedFeedNewestFirst)
{
    server.route("/x", TestHttpServer::Response::ok(channel(datedItem("x9", 9) + "<item><title>x-undated</title></item>"
                                                            + datedItem("x7", 7)))
                           .header("ETag", "\"x1\""));
    server.route("/y", TestHttpServer::Response::ok(channel(datedItem("y8", 8) + datedItem("y10", 10))));
    server.route("POST", "/gone", TestHttpServer::Response::withStatus(404));
    setFeeds({QStringLiteral("/x"), QStringLiteral("/gone"), QStringLiteral("/y")});
    settings().oneStream = true;
    load();
    endPassAndWait();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("【Feed /gone】未检测到新闻地址,请检查网络连接是否正常!"),
                                       QStringLiteral("【Feed /y】y10"), QStringLiteral("【Feed /x】x9"),
                                       QStringLiteral("【Feed /x】x-undated"), QStringLiteral("【Feed /y】y8"),
                                       QStringLiteral("【Feed /x】x7")}));
    EXPECT_EQ(ticker.barState().itemLinks[1], QStringLiteral("http://link/y10"));
    EXPECT_EQ(ticker.barState().itemLinks[0], QString()) << "a message opens nothing";
    EXPECT_EQ(child<QLabel>(&bar(), "feedGroupLabel")->text(), QStringLiteral("联播"));
    EXPECT_EQ(child<QLabel>(&bar(), "feedNameLabel")->text(), QStringLiteral("3 个新闻源"));
    EXPECT_EQ(state().RoundCount, 1);

    endPassAndWait();
    EXPECT_EQ(state().RoundCount, 2);
    // The next pass asks whether the feed changed, as a single feed would.
    QByteArrayList conditional;
    for (const TestHttpServer::Request& request : server.requests())
        if (request.method == "GET" && request.target == "/x")
            conditional << request.header("If-None-Match");
    EXPECT_EQ(conditional, (QByteArrayList{"", "\"x1\""}));
}

// One stream does not wait for its slowest feed: the others scroll meanwhile, and when it arrives its
// titles take their places, newest first, among those not yet in view; the titles in view stay put.
// A feed that arrives after every title has gone by comes in from the right edge.
TEST_F(ChoicesTest, OneStreamShowsItsFeedsAsTheyArrive)
{
    const QByteArray late = channel(datedItem("late11", 11) + datedItem("late6", 6));
    server.route("/x", TestHttpServer::Response::ok(channel(datedItem("x9", 9) + datedItem("x7", 7))));
    server.route("POST", "/late", TestHttpServer::Response::ok({}));
    server.route("GET", "/late", TestHttpServer::Response::ok(late).dripped(int(late.size()) / 2 + 1, 1000));
    setFeeds({QStringLiteral("/x"), QStringLiteral("/late")});
    settings().oneStream = true;
    load();
    QSignalSpy laidOut(&scroller(), &BarScroller::stripLaidOut);
    scroller().endPass();
    ASSERT_TRUE(laidOut.wait(10000));
    ASSERT_TRUE(scroller().isLoading());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("【Feed /x】x9"), QStringLiteral("【Feed /x】x7")}));

    // The first title comes into view.
    TitleStrip& strip = BarTest::strip();
    const qint32 rightEdge = screenWidthTwips();
    while (strip.stripLeft() + strip.titles[0].left >= rightEdge)
        scroller().onScrollTick();
    const qint32 firstLeft = strip.titles[0].left;
    ASSERT_TRUE(laidOut.wait(10000));
    EXPECT_FALSE(scroller().isLoading());
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("【Feed /x】x9"), QStringLiteral("【Feed /late】late11"),
                                       QStringLiteral("【Feed /x】x7"), QStringLiteral("【Feed /late】late6")}));
    EXPECT_EQ(strip.titles[0].left, firstLeft);
    EXPECT_EQ(ticker.barState().itemLinks[1], QStringLiteral("http://link/late11"));
    for (size_t i = 1; i < strip.titles.size(); ++i)
        EXPECT_EQ(strip.titles[i].left, strip.titles[i - 1].left + strip.titles[i - 1].width + TitleGap);

    // The next pass: every title goes by before the late feed arrives.
    scrollThroughPass();
    ASSERT_TRUE(scroller().isLoading());
    while (strip.stripLeft() + strip.titles.back().left + strip.titles.back().width > 0)
        scroller().onScrollTick();
    laidOut.clear();
    ASSERT_TRUE(laidOut.wait(10000));
    EXPECT_EQ(captions().mid(2), (QStringList{QStringLiteral("【Feed /late】late11"), QStringLiteral("【Feed /late】late6")}));
    EXPECT_GE(strip.stripLeft() + strip.titles[2].left, rightEdge);
}

// A headline that has scrolled past completely N times, or that was opened, is left out of later
// passes, also after a restart; with nothing left the bar says so.
TEST_F(ChoicesTest, EachHeadlineAtMostNTimesAcrossARestart)
{
    QStringList opened;
    seams::setLinkOpener([&opened](const QString& url) { opened << url; });
    settings().maxShows = 2;
    settings().scrollSpeed = 3000;
    load();
    endPassAndWait();
    ASSERT_EQ(captions().size(), 3);
    ASSERT_TRUE(openItemLink(ticker.barState(), 1));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/1")});
    scrollThroughPass(); // each shown once; the opened one counts as seen at once
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Title 0"), QStringLiteral("Title 2")}));
    EXPECT_EQ(ticker.barState().seen().times(QStringLiteral("http://link/0")), 1);

    // Skipped titles are not shown.
    scroller().endCurrentPass();
    QSignalSpy laidOut(&scroller(), &BarScroller::stripLaidOut);
    scroller().onScrollTick();
    ASSERT_TRUE(laidOut.wait(10000));
    EXPECT_EQ(ticker.barState().seen().times(QStringLiteral("http://link/2")), 1);

    scrollThroughPass();
    EXPECT_EQ(captions(), QStringList{QStringLiteral("新闻都已经看过了,暂时没有新的新闻。")});
    ticker.barState().seen().waitForSaves();
    ASSERT_TRUE(QFile::exists(programFile(SeenHeadlines::FileName)));

    // A program started afresh reads the list back.
    ticker.barState().tickerFadedOut = true;
    ticker.unloadBar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Ticker restarted;
    restarted.loadBar();
    QSignalSpy again(&restarted.loadedBar()->scroller(), &BarScroller::stripLaidOut);
    restarted.loadedBar()->scroller().endPass();
    ASSERT_TRUE(again.wait(10000));
    EXPECT_EQ(child<TitleStrip>(restarted.loadedBar(), "titleStrip")->titles[0].caption,
              QStringLiteral("新闻都已经看过了,暂时没有新的新闻。"));
    restarted.barState().tickerFadedOut = true;
    restarted.unloadBar();
    seams::setLinkOpener({});
}

TEST_F(ChoicesTest, BadgeMarksHeadlinesNewSinceTheLastPassOfTheirFeed)
{
    settings().markNew = true;
    load();
    endPassAndWait();
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false})) << "a first pass has nothing to compare with";
    server.route("/a", TestHttpServer::Response::ok(rss(4)));
    endPassAndWait();
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, true}));
    endPassAndWait();
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, false}));

    settings().markNew = false;
    server.route("/a", TestHttpServer::Response::ok(rss(5)));
    endPassAndWait();
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, false, false}));
}

} // namespace
