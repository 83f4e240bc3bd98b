#include "ticker/TickerBar.h"
#include "ticker/ScrollPacing.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "core/TickSchedule.h"
#include "ticker/TitleStrip.h"

namespace {

constexpr qint64 Ms = 1000000;

TEST(TickSchedule, TicksFallDueOnTheGridFromTheStartHoweverLateTheWakes)
{
    TickSchedule schedule;
    schedule.start(5 * Ms, 10);
    EXPECT_EQ(schedule.dueNs(1), 15 * Ms);
    EXPECT_EQ(schedule.dueNs(2), 25 * Ms);

    // Woken 4 ms late for the second tick: two ticks are run and the third is still due at 35 ms.
    EXPECT_EQ(schedule.ticksToRun(29 * Ms, 2), 2);
    schedule.ran(2, 29 * Ms);
    EXPECT_EQ(schedule.dueNs(1), 35 * Ms);
}

TEST(TickSchedule, EarlyWakesRunThePlannedTicksAndLateOnesCatchUpWithinALimit)
{
    struct Case {
        qint64 wakeNs;
        int planned;
        int expected;
    } cases[] = {
        {29 * Ms, 3, 3},                                    // a timer that fires a little early
        {31 * Ms, 3, 3},                                    // on time
        {52 * Ms, 3, 5},                                    // late: every due tick
        {1000 * Ms, 3, 3 + TickSchedule::MaxCatchUp},       // stalled: no leap beyond the limit
    };
    for (const Case& c : cases) {
        TickSchedule schedule;
        schedule.start(0, 10);
        EXPECT_EQ(schedule.ticksToRun(c.wakeNs, c.planned), c.expected) << c.wakeNs;
    }
}

TEST(TickSchedule, AfterAStallTheGridStartsAgainWhereTheProcessResumed)
{
    TickSchedule schedule;
    schedule.start(0, 10);
    const int ticks = schedule.ticksToRun(1000 * Ms, 1);
    schedule.ran(ticks, 1000 * Ms);
    EXPECT_EQ(schedule.dueNs(1), 1010 * Ms);
}

TEST(ScrollPacing, WakesForTheTickThatMovesAPixelEndsThePassOrRebases)
{
    struct Case {
        qint32 left, lastRight, step;
        int expected;
    } cases[] = {
        {0, 100000, 8, 1},        // 0 px to -0.53 px rounds to -1
        {-8, 100000, 8, 2},       // -8 and -16 twips both show -1 px; -24 shows -2
        {-30, 100000, 1, 8},      // -2 px until -38 twips
        {-30, 100000, 32, 1},     // every tick moves two pixels
        {0, 3, 1, 4},             // the fourth tick sees the last title gone and ends the pass
        {-200001, 500000, 1, 1},  // the strip is rebased at once
        {0, 100000, 0, MaxPacedTicks},
        {0, 100000, 8 * 8, 1},    // fast scrolling
    };
    for (const Case& c : cases)
        EXPECT_EQ(ticksUntilVisibleChange(c.left, c.lastRight, c.step), c.expected)
            << c.left << ' ' << c.lastRight << ' ' << c.step;
}

class ScrollPacingBarTest : public BarTest {};

// From any state of a real strip, the predicted tick is exactly the first that changes the shown
// whole-pixel offset or ends the pass (or would, but for a feed still loading): the ticks before it
// change neither.
TEST_F(ScrollPacingBarTest, PredictionMatchesTheScrollTickAtEverySpeed)
{
    server.route("/a", TestHttpServer::Response::ok(rss(2)));
    setFeeds({QStringLiteral("/a")});
    for (const qint16 speed : {1, 4, 8, 15, 32, 500}) {
        for (const bool fast : {false, true}) {
            settings().scrollSpeed = speed;
            ticker.barState().fastScroll = fast;
            TickerBar& bar = load();
            for (int wake = 0; wake < 200; ++wake) {
                const int predicted = bar.scroller().scrollTicksUntilVisibleChange();
                const auto seen = [&] {
                    return std::pair(twipsToPixels(strip().stripLeft()), ticker.barState().nextFeedIndex);
                };
                const auto before = seen();
                for (int tick = 1; tick < predicted; ++tick) {
                    bar.scroller().onScrollTick();
                    ASSERT_EQ(seen(), before) << speed << ' ' << fast << ' ' << wake << ' ' << tick;
                }
                bar.scroller().onScrollTick();
                // A pass that is due waits for a feed still loading; its tick is looked at anyway.
                const StripLabel& last = strip().titles.back();
                const bool passDue = strip().stripLeft() + last.left + last.width <= 0;
                if (predicted < MaxPacedTicks && !passDue) {
                    ASSERT_NE(seen(), before) << speed << ' ' << fast << ' ' << wake;
                }
            }
        }
    }
}

} // namespace
