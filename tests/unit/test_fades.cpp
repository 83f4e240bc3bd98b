/*
 * Steps the ticker's fades by calling their tick handlers directly instead of waiting on timers:
 * the show/hide fade, the reload fade ticked against a TickTimer the fixture owns, and the custom
 * prompt fade. After each run of ticks the tests read the bar's alpha, which bar is loaded and
 * whether the fade's timer is still enabled, pinning each unload, reload and stop to an exact
 * tick.
 */
#include "ticker/TickerBar.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "core/TickTimer.h"
#include "ticker/TitleStrip.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

namespace {

class FadeTest : public BarTest {
protected:
    // Runs a fade's ticks until its timer stops; returns how many ticks that took.
    int runUntilStopped(const TickTimer& fadeTimer, const std::function<void()>& tick, int limit = 1000)
    {
        int ticks = 0;
        // The limit ends a fade whose timer never stops, so a broken fade fails its count instead
        // of hanging the test.
        while (fadeTimer.isEnabled() && ticks < limit) {
            tick();
            ++ticks;
        }
        // Runs pending deleteLater calls, so a bar the fade closed is really destroyed and a
        // QPointer to it reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ticks;
    }
    int runReloadUntilStopped()
    {
        return runUntilStopped(timer, [this] { ticker.onReloadFadeTick(timer); });
    }

    TickTimer timer{10, true};
};

TEST_F(FadeTest, HideFadeStepsDownFromWhatApplySet)
{
    settings().barFades = false;
    settings().barOpacity = 200;
    load();
    ticker.barState().tickerAlpha = 200; // Apply in the settings dialog sets it to Dtra
    ticker.setTickerShown(true);
    ticker.toggleShown();
    EXPECT_FALSE(ticker.tickerShown());
    EXPECT_TRUE(ticker.hideTimer().isEnabled());
    // Down by 10 a tick from 200: after 19 ticks 200 − 190 = 10, the last alpha at which the bar
    // is kept.
    for (int tick = 1; tick <= 19; ++tick)
        ticker.onShowHideFadeTick();
    EXPECT_EQ(ticker.barState().tickerAlpha, 10);
    EXPECT_NE(ticker.loadedBar(), nullptr);
    // The twentieth tick would reach 0, so it unloads the bar and marks it faded out.
    ticker.onShowHideFadeTick();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(ticker.barState().tickerFadedOut);
    EXPECT_FALSE(ticker.hideTimer().isEnabled());
}

TEST_F(FadeTest, HideFadeShowsTheBarWhenItIsWanted)
{
    ticker.toggleShown();
    EXPECT_TRUE(ticker.tickerShown());
    EXPECT_EQ(runUntilStopped(ticker.hideTimer(), [this] { ticker.onShowHideFadeTick(); }), 1);
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(ticker.loadedBar()->isVisible());
}

TEST_F(FadeTest, ReloadFadeFadesOutReloadsAndFadesIn)
{
    settings().barFades = true;
    settings().barOpacity = 255;
    load();
    ticker.barState().tickerAlpha = 255;
    bar().setFading(true);
    QPointer<TickerBar> old = &bar();

    // 255 − 25 × 10 = 5 after 25 ticks, with the old bar still loaded.
    for (int tick = 1; tick <= 25; ++tick)
        ticker.onReloadFadeTick(timer);
    EXPECT_EQ(ticker.barState().tickerAlpha, 5);
    EXPECT_FALSE(old->isFading()); // its own fade-in is held off
    // One more step would go below zero, so this tick unloads the old bar.
    ticker.onReloadFadeTick(timer);
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    // The next tick loads a fresh bar, starts its fade-in and stops the reload timer.
    ticker.onReloadFadeTick(timer);
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_NE(ticker.loadedBar(), old.data());
    EXPECT_TRUE(ticker.loadedBar()->isFading()); // the fresh bar fades in
    EXPECT_FALSE(timer.isEnabled());

    // Closed again while fading in: the reload's fade-out already counts, so it goes at once.
    ticker.unloadBar();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
}

TEST_F(FadeTest, ReloadWithoutFadingIsImmediate)
{
    settings().barFades = false;
    load();
    QPointer<TickerBar> old = &bar();
    // With fades off the whole reload takes one tick; the old bar is gone once deferred deletes
    // have run.
    EXPECT_EQ(runReloadUntilStopped(), 1);
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(ticker.loadedBar()->isVisible());
}

TEST_F(FadeTest, CustomPromptFadeReloadsWithThePrompt)
{
    settings().barFades = false;
    settings().customPromptText = QStringLiteral("下午三点开会");
    load();
    ticker.showCustomPrompt();
    // With fades off one tick switches the prompt on; the scroller's next pass then puts its text
    // first on the strip.
    EXPECT_EQ(runUntilStopped(ticker.promptTimer(), [this] { ticker.onCustomPromptTick(); }), 1);
    EXPECT_TRUE(state().CustomPromptActive);
    scroller().endPass();
    EXPECT_EQ(strip().titles[0].caption, QStringLiteral("下午三点开会"));
}

} // namespace
