#include "core/FeedList.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "feeds/FeedReader.h"
#include "ticker/TitleStrip.h"

#include "ticker/GradientPanel.h"

#include <QLabel>
#include <QThreadPool>
#include <QTest>

namespace {

class ScrollTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        server.route("/a", TestHttpServer::Response::ok(rss(3)));
        server.route("/b", TestHttpServer::Response::ok(rss(2)));
        server.route("/c", TestHttpServer::Response::ok(rss(1)));
        setFeeds({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")});
    }
    QString urlOf(const char* path) { return server.url(QLatin1String(path)).toString(); }
};

TEST_F(ScrollTest, FirstPassIsEmptyThenFeedsRotateWithTheRoundAtTheLast)
{
    settings().scrollSpeed = 8;
    load();
    // The empty first pass: the strip starts at -30 and its empty design-time title stands at 2055,
    // so 254 moves take the title past the left edge and the 255th tick ends the pass.
    EXPECT_EQ(ticksUntilPassEnds(), 255);
    EXPECT_EQ(settings().feedUrl, urlOf("/a"));
    EXPECT_EQ(state().RoundCount, 0);

    const char* expected[] = {"/b", "/c", "/a", "/b", "/c"};
    const int rounds[] = {0, 1, 1, 1, 2};
    for (int pass = 0; pass < 5; ++pass) {
        scroller().endPass();
        EXPECT_EQ(settings().feedUrl, urlOf(expected[pass])) << pass;
        EXPECT_EQ(state().RoundCount, rounds[pass]) << pass;
    }
    EXPECT_EQ(child<QLabel>(&bar(), "feedNameLabel")->text(), QStringLiteral("Feed /c"));
    EXPECT_EQ(child<QLabel>(&bar(), "feedGroupLabel")->text(), QStringLiteral("Group"));
}

TEST_F(ScrollTest, ClosesAfterRoundsWithOneFeed)
{
    setFeeds({QStringLiteral("/a")});
    settings().autoClose = true;
    settings().closeCountsRounds = true;
    settings().closeAfterRounds = 2;
    load();
    scroller().endPass();
    scroller().endPass();
    ASSERT_NE(ticker.loadedBar(), nullptr);
    scroller().endPass(); // the third load of the feed
    EXPECT_EQ(ticker.loadedBar(), nullptr);
}

TEST_F(ScrollTest, ClosesAfterSeconds)
{
    settings().autoClose = true;
    settings().closeCountsRounds = false;
    settings().closeAfterSeconds = 30;
    load();
    for (int second = 1; second <= 30; ++second)
        scroller().onSecondTick();
    ASSERT_NE(ticker.loadedBar(), nullptr);
    scroller().onSecondTick();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    EXPECT_EQ(state().SecondCount, 31);
}

// A popup showing when the bar closes itself goes with it, also while the bar only starts to fade out.
TEST_F(ScrollTest, ClosingByCountTakesThePopupAlong)
{
    settings().autoClose = true;
    settings().closeAfterRounds = 0;
    settings().closeAfterSeconds = 0;
    for (const bool roundCount : {true, false}) {
        for (const bool fades : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round count " << roundCount << ", fades " << fades);
            settings().closeCountsRounds = roundCount;
            settings().barFades = fades;
            setFeeds({QStringLiteral("/a")});
            load();
            ticker.barState().tickerFadedOut = false;
            ticker.loadPopup().show();
            if (roundCount)
                scroller().endPass();
            else
                scroller().onSecondTick();
            EXPECT_EQ(ticker.loadedPopup(), nullptr);
            EXPECT_EQ(ticker.loadedBar() != nullptr, fades); // a fading bar is unloaded at the end of its fade
            ticker.barState().tickerFadedOut = true;
        }
    }
}

TEST_F(ScrollTest, CountersSaturate)
{
    load();
    state().SecondCount = 32767;
    scroller().onSecondTick();
    EXPECT_EQ(state().SecondCount, 32767);
    state().RoundCount = 32767;
    setFeeds({QStringLiteral("/a")});
    scroller().endPass();
    EXPECT_EQ(state().RoundCount, 32767);
}

TEST_F(ScrollTest, SpeedZeroNeverEndsAPass)
{
    settings().scrollSpeed = 0;
    load();
    EXPECT_EQ(ticksUntilPassEnds(5000), 5000);
    EXPECT_EQ(strip().stripLeft(), -30);
}

TEST_F(ScrollTest, FastScrollMovesEightSteps)
{
    settings().scrollSpeed = 4;
    load();
    ticker.barState().fastScroll = true;
    scroller().onScrollTick();
    EXPECT_EQ(strip().stripLeft(), -30 - 32);
}

TEST_F(ScrollTest, RebaseKeepsTitlesInPlace)
{
    settings().scrollSpeed = 8;
    server.route("/long", TestHttpServer::Response::ok(rss(60)));
    setFeeds({QStringLiteral("/long")});
    load();
    endPassAndWait();
    TitleStrip& strip = BarTest::strip();
    ASSERT_GT(strip.titles.back().left, 250000); // titles on both sides of the rebase distance
    strip.setStripLeft(-200004);
    std::vector<qint32> before;
    for (const StripLabel& title : strip.titles)
        before.push_back(strip.stripLeft() + title.left);
    scroller().onScrollTick();
    EXPECT_GE(strip.stripLeft(), -8);
    for (size_t i = 0; i < before.size(); ++i) {
        const qint32 after = strip.stripLeft() + strip.titles[i].left;
        EXPECT_LE(std::abs(after - before[i]), 8) << i;
        EXPECT_EQ(strip.shadows[i].left, strip.titles[i].left + settings().shadowDepth);
        EXPECT_EQ(strip.logos[i].left, strip.titles[i].left - 2000);
    }
}

TEST_F(ScrollTest, CustomPromptCountsARoundEveryPass)
{
    settings().customPromptText = QStringLiteral("今晚停电");
    load();
    state().CustomPromptActive = true;
    for (int pass = 1; pass <= 3; ++pass) {
        scroller().endPass();
        EXPECT_EQ(state().RoundCount, pass);
    }
    const TitleStrip& strip = BarTest::strip();
    ASSERT_EQ(strip.titles.size(), 1u);
    EXPECT_EQ(strip.titles[0].caption, QStringLiteral("今晚停电"));
    EXPECT_TRUE(strip.titles[0].summary.isEmpty());
    EXPECT_EQ(strip.titles[0].left, screenWidthTwips() + 7365);
    EXPECT_EQ(child<QLabel>(&bar(), "feedGroupLabel")->text(), QStringLiteral("自定义"));
    EXPECT_EQ(child<QLabel>(&bar(), "feedNameLabel")->text(), QStringLiteral("新闻"));
    EXPECT_EQ(scroller().stripContent(), BarScroller::StripContent::Prompt);
    EXPECT_EQ(bar().scrollInterval(), 10);
}

TEST_F(ScrollTest, FeedPanelKeepsTheStripsGradientColours)
{
    settings().barGradientStart = 0x010203;
    settings().barGradientEnd = 0x040506;
    load();
    scroller().endPass();
    EXPECT_EQ(ticker.barState().painter().startColor(), 0x010203);
    EXPECT_EQ(ticker.barState().painter().endColor(), 0x040506);
    const QWidget* panel = child<QWidget>(&bar(), "feedNamePanel");
    EXPECT_EQ(panel->isHidden(), !settings().showFeedPanel);
    EXPECT_EQ(panel->width(),
              std::max(child<QLabel>(panel, "feedGroupLabel")->width(), child<QLabel>(panel, "feedNameLabel")->width())
                  + 40);
}

TEST_F(ScrollTest, PauseSurvivesTheChangeOfFeed)
{
    load();
    bar().pause();
    scroller().endPass();
    EXPECT_EQ(bar().scrollInterval(), 0);
}

// A big feed is read, and its titles measured, on worker threads. A pass that ends meanwhile waits
// for them; the bar may be unloaded, or the user may skip the feed, before they are done. Neither may
// get the items on a strip that is gone or moved on.
TEST_F(ScrollTest, UnloadingOrSkippingWhileAFeedIsReadIsSafe)
{
    server.route("/big", TestHttpServer::Response::ok(rss(3000)));
    setFeeds({QStringLiteral("/big"), QStringLiteral("/big")}); // two, so that every pass moves the feed index on
    settings().barFades = false;
    settings().scrollSpeed = 2000; // a pass in a few ticks
    struct Case {
        const char* name;
        bool unload;
        bool measuring; // stop once the titles are being measured, else while the document is read
    };
    for (const Case& c : {Case{"unload while read", true, false}, Case{"skip while read", false, false},
                          Case{"unload while measured", true, true}, Case{"skip while measured", false, true}}) {
        SCOPED_TRACE(c.name);
        load();
        auto* reader = bar().findChild<FeedReader*>();
        ASSERT_NE(reader, nullptr);
        int laidOut = 0;
        QObject::connect(&scroller(), &BarScroller::stripLaidOut, &server, [&laidOut] { ++laidOut; });
        bool ended = false;
        const auto stop = [&] {
            ended = true;
            EXPECT_EQ(ticksUntilPassEnds(500), 500); // the pass waits for the feed
            if (c.unload)
                ticker.unloadBar();
            else
                pointer().onNextFeedClicked();
        };
        // Queued: they run once the job has started, and before it can report.
        if (c.measuring) {
            QObject::connect(reader, &FeedReader::finished, &server, stop, Qt::QueuedConnection);
        } else {
            QObject::connect(reader, &FeedReader::noted, &server, [&](const QString& line) {
                if (line.startsWith(QStringLiteral("内容类型")) && !ended)
                    stop();
            }, Qt::QueuedConnection);
        }
        scroller().endPass();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(laidOut, 0);
        if (c.unload) {
            EXPECT_EQ(ticker.loadedBar(), nullptr);
        } else {
            EXPECT_EQ(strip().titles.size(), 1u);
        }
    }
}

} // namespace
