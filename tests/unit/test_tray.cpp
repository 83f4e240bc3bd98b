/*
 * Tests the tray host's menu entries and its display schedule against the ticker from the bar
 * fixture. Each test builds a fresh TrayHost in SetUp and deletes it in TearDown. The tests find
 * actions and the menu by object name with child<>, and stand in for opening the menu by emitting
 * aboutToShow. Fades and schedule ticks are stepped by hand rather than left to timers, and posted
 * deferred deletions are flushed before the bar is checked. ScheduleTest turns the schedule on,
 * sets the time of day with at(), and then calls onScheduleTick directly.
 */
#include "ticker/TickerBar.h"
#include "tray/TrayHost.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "support/Controls.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QWindow>
#include "support/FullDisk.h"
#include <cerrno>
#include <cstring>

namespace {

class TrayTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // The variable points into the test's own program folder and is set before the tray is
        // built, so the tray already sees it when it is constructed.
        qputenv("XDG_CONFIG_HOME", programFile(QStringLiteral("xdg")).toUtf8());
        tray = new TrayHost(ticker);
    }
    void TearDown() override
    {
        // The tray goes first, then the variable is cleared, and only then does the base fixture
        // tear down.
        delete tray;
        qunsetenv("XDG_CONFIG_HOME");
        BarTest::TearDown();
    }
    // Only the time of day changes; the clock keeps its date. For example, at(10, 0, 30) moves the
    // clock to 10:00:30 on the same day.
    void at(int h, int m, int s) { clock = QDateTime(clock.date(), QTime(h, m, s)); }
    // Runs the tray's show/hide fade to its end.
    void runHideFade()
    {
        // Stops as soon as the hide timer is off. The cap of 100 ticks turns a fade that never
        // ends into a failed expectation instead of a hung test.
        for (int i = 0; i < 100 && ticker.hideTimer().isEnabled(); ++i)
            ticker.onShowHideFadeTick();
        // Runs pending deferred deletions, so a bar that the fade unloaded is really destroyed
        // before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // False both when no bar is loaded and when a bar is loaded but hidden.
    bool barShown() { return ticker.loadedBar() && ticker.loadedBar()->isVisible(); }
    QAction* action(const char* name) { return child<QAction>(tray, name); }
    // What opening the menu does before it shows.
    void openMenu() { Q_EMIT child<QMenu>(tray, "trayMenu")->aboutToShow(); }

    TrayHost* tray = nullptr;
};

TEST_F(TrayTest, MenuCaptionsAndChecksAreWorkedOutWhenItOpens)
{
    ticker.setTickerShown(true);
    settings().alwaysOnTop = true;
    // The entry points at another folder, yet the autostart mark is still expected to be checked.
    // Any entry under this name counts, not just one for this executable.
    platform::WriteRegistryString(QStringLiteral("quorvalen"), QStringLiteral("/some/other/folder/quorvalen"));
    openMenu();
    EXPECT_EQ(action("showHideAction")->text(), QStringLiteral("隐藏新闻(&S)"));
    EXPECT_TRUE(action("autostartAction")->isChecked());
    EXPECT_TRUE(action("alwaysOnTopAction")->isChecked());

    ticker.setTickerShown(false);
    settings().alwaysOnTop = false;
    platform::DeleteRegistryValue(QStringLiteral("quorvalen"));
    // The captions and marks change only because aboutToShow is emitted again. The test relies on
    // them being worked out each time the menu opens.
    openMenu();
    EXPECT_EQ(action("showHideAction")->text(), QStringLiteral("显示新闻(&S)"));
    EXPECT_FALSE(action("autostartAction")->isChecked());
    EXPECT_FALSE(action("alwaysOnTopAction")->isChecked());
}

// The caption follows the bar while the menu is open, without waiting for the menu to be opened again.
TEST_F(TrayTest, CaptionFollowsTheBarAsItIsShownAndHidden)
{
    ticker.showBar();
    EXPECT_EQ(action("showHideAction")->text(), QStringLiteral("隐藏新闻(&S)"));
    // With fades off, unloadBar closes the bar at once, so the caption must already have changed
    // when the next line reads it.
    settings().barFades = false;
    ticker.unloadBar();
    EXPECT_EQ(action("showHideAction")->text(), QStringLiteral("显示新闻(&S)"));
}

TEST_F(TrayTest, ShowAndHideTwice)
{
    ticker.showBar();
    ticker.setTickerShown(true);
    // A second round proves that show and hide still work after a full hide has unloaded the bar
    // once.
    for (int round = 0; round < 2; ++round) {
        action("showHideAction")->trigger();
        EXPECT_FALSE(ticker.tickerShown());
        runHideFade();
        EXPECT_EQ(ticker.loadedBar(), nullptr);
        action("showHideAction")->trigger();
        runHideFade();
        EXPECT_TRUE(barShown());
    }
}

// However the bar came or went, the flag says whether it is on screen, so the tray's caption and its
// first command match what the user sees.
TEST_F(TrayTest, ShowHideFollowsTheScreenOnEveryPath)
{
    // Ticks the bar's fade until the bar is unloaded, at most 100 times.
    const auto fadeOut = [this] {
        for (int i = 0; i < 100 && ticker.loadedBar(); ++i)
            ticker.onBarFadeTick(*ticker.loadedBar());
    };
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"close button", [this] { ticker.showBar(); ticker.loadedPointer()->onMinimizeClicked(); }},
        {"double-click", [this] { ticker.showBar(); ticker.loadedPointer()->onStripDoubleClicked(); }},
        {"timed close", [this] {
             settings().autoClose = true;
             settings().closeCountsRounds = false;
             settings().closeAfterSeconds = 1;
             ticker.showBar();
             for (int second = 0; second < 3 && ticker.loadedBar(); ++second)
                 ticker.loadedBar()->scroller().onSecondTick();
         }},
        {"always on top off",
         [this] { settings().alwaysOnTop = true; ticker.showBar(); action("alwaysOnTopAction")->trigger(); }},
        {"started hidden, then shown by the schedule", [this] {
             ticker.loadBarHidden();
             ticker.showBar();
         }},
        {"close that fades out", [this, fadeOut] {
             settings().barFades = true;
             ticker.showBar();
             // Clearing the flag makes the close go through a fade-out, which fadeOut then runs to
             // its end.
             ticker.barState().tickerFadedOut = false;
             ticker.unloadBar();
             fadeOut();
         }},
        {"shown again during a fade-out", [this] {
             settings().barFades = true;
             ticker.showBar();
             ticker.barState().tickerFadedOut = false;
             ticker.unloadBar();
             // showBar comes while the fade-out is still running, so the flag must end up
             // following the bar that stays on screen.
             ticker.showBar();
         }},
    };
    for (const auto& [path, run] : paths) {
        SCOPED_TRACE(path);
        run();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool shown = barShown();
        EXPECT_EQ(ticker.tickerShown(), shown);
        openMenu();
        EXPECT_EQ(action("showHideAction")->text(), shown ? QStringLiteral("隐藏新闻(&S)") : QStringLiteral("显示新闻(&S)"));
        // The first command is triggered whatever the caption said. Then both the tray's show/hide
        // fade and any bar fade are run to their end before the result is compared.
        action("showHideAction")->trigger();
        runHideFade();
        for (int i = 0; i < 100 && ticker.loadedBar() && ticker.loadedBar()->isFading(); ++i)
            ticker.onBarFadeTick(*ticker.loadedBar());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(barShown(), shown); // the first command does what the caption said

        // These steps reset the state so that the next path starts with no bar. Fades and timed
        // close are turned off, and the faded-out flag is set, so the unload is immediate.
        settings().barFades = false;
        ticker.barState().tickerFadedOut = true;
        settings().autoClose = false;
        ticker.unloadBar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TrayTest, ClickThroughIsTheCheckMark)
{
    ticker.showBar();
    // Reads the flag from the native window rather than from the widget, so the check covers what
    // the window system was given.
    const auto through = [this] { return ticker.loadedBar()->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput); };
    action("clickThroughAction")->trigger();
    EXPECT_TRUE(action("clickThroughAction")->isChecked());
    EXPECT_TRUE(through());
    action("clickThroughAction")->trigger();
    EXPECT_FALSE(action("clickThroughAction")->isChecked());
    EXPECT_FALSE(through());
}

TEST_F(TrayTest, AlwaysOnTopOffClosesTheBarAndIsSaved)
{
    settings().alwaysOnTop = true;
    ticker.showBar();
    // Turning the setting off closes the bar and writes mfOntop as 0 to config.xml in the same
    // step.
    action("alwaysOnTopAction")->trigger();
    EXPECT_FALSE(settings().alwaysOnTop);
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(QString::fromUtf8(readFile(programFile(QStringLiteral("config.xml")))).contains(
        QStringLiteral("name=\"mfOntop\" Value=\"0\"")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A bar shown after the change is created without the stay-on-top hint.
    ticker.showBar();
    EXPECT_FALSE(ticker.loadedBar()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Turning the setting on again puts the flag on the live window's handle, without any reload
    // of the bar.
    action("alwaysOnTopAction")->trigger();
    EXPECT_TRUE(settings().alwaysOnTop);
    EXPECT_TRUE(ticker.loadedBar()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(TrayTest, AlwaysOnTopWithoutConfigFileWarnsAndWritesNothing)
{
    // With no config file, the change still takes effect in memory. One message is shown, and the
    // file is not created.
    QFile::remove(programFile(QStringLiteral("config.xml")));
    settings().alwaysOnTop = false;
    action("alwaysOnTopAction")->trigger();
    EXPECT_TRUE(settings().alwaysOnTop);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("配置文件错误,请重新安装程序!"));
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("config.xml"))));
}

// A full disk or a file size limit (the usual read-only folder stops no root): nothing can be saved,
// and the user hears of it instead of seeing the setting come back at the next start.
TEST_F(TrayTest, CheckEntriesThatCannotBeSavedSaySo)
{
    const QByteArray before = readFile(programFile(QStringLiteral("config.xml")));
    settings().alwaysOnTop = false;
    openMenu();
    {
        // Both triggers run while FullDisk is active. The expected write error is EFBIG, the file
        // size limit, rather than a read-only folder.
        FullDisk fullDisk;
        ASSERT_TRUE(fullDisk.active());
        action("alwaysOnTopAction")->trigger();
        action("autostartAction")->trigger();
    }

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("无法写入配置文件 %1:%2\n设置没有保存!")
                                    .arg(programFile(QStringLiteral("config.xml")), QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(messages[1].text, QStringLiteral("无法写入自动启动项(%1),随系统启动没有更改!").arg(platform::autostartFolder()));
    for (const RecordedMessage& message : messages)
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(readFile(programFile(QStringLiteral("config.xml"))), before);
    // The in-memory setting stays changed even though the save failed. The autostart mark stays
    // off because no entry was written.
    EXPECT_TRUE(settings().alwaysOnTop); // as the settings dialog leaves it: in effect until the end of the run
    QString entry;
    EXPECT_FALSE(platform::ReadRegistryString(QStringLiteral("quorvalen"), entry));
    EXPECT_FALSE(action("autostartAction")->isChecked()); // the mark shows what the next start will do
}

TEST_F(TrayTest, StartWithTheSystemWritesThenDeletesTheEntry)
{
    QString data;
    action("autostartAction")->trigger();
    ASSERT_TRUE(platform::ReadRegistryString(QStringLiteral("quorvalen"), data));
    EXPECT_EQ(data, autostartData());
    // The entry ends with the /start argument, which startup treats as a hidden, disarmed start.
    EXPECT_TRUE(data.endsWith(QStringLiteral(" /start")));
    action("autostartAction")->trigger();
    EXPECT_FALSE(platform::ReadRegistryString(QStringLiteral("quorvalen"), data));
}

// --- the schedule ---

class ScheduleTest : public TrayTest {
protected:
    void SetUp() override
    {
        TrayTest::SetUp();
        // The schedule is on and the custom prompt is off, so each test's own choice of
        // on-the-hour or every-N-minutes decides what fires.
        settings().scheduledShow = true;
        settings().customPrompt = false;
    }
};

TEST_F(ScheduleTest, OnTheHourFiresOncePerHour)
{
    settings().showOnTheHour = true;
    state().ScheduleArmed = true; // shown at start
    // Traced: at 10:00:30 the armed schedule shows the bar and disarms. At 10:00:31 nothing
    // happens. At 10:01:00 the schedule re-arms. At 11:00:00 it fires again.
    at(10, 0, 30);
    tray->onScheduleTick();
    EXPECT_TRUE(barShown());
    EXPECT_FALSE(state().ScheduleArmed);

    ticker.unloadBar();
    at(10, 0, 31);
    tray->onScheduleTick();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    at(10, 1, 0);
    tray->onScheduleTick();
    EXPECT_TRUE(state().ScheduleArmed);
    at(11, 0, 0);
    tray->onScheduleTick();
    EXPECT_TRUE(barShown());
}

TEST_F(ScheduleTest, StartedHiddenWaitsForTheNextHour)
{
    settings().showOnTheHour = true;
    // Disarmed, so 10:00:30 passes without a display. Re-arming at 10:01:00 lets 11:00:00 fire.
    state().ScheduleArmed = false; // started with "/start"
    at(10, 0, 30);
    tray->onScheduleTick();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    at(10, 1, 0);
    tray->onScheduleTick();
    at(11, 0, 0);
    tray->onScheduleTick();
    EXPECT_TRUE(barShown());
}

TEST_F(ScheduleTest, EveryNMinutesCountsSecondsSinceTheBarWasCreated)
{
    settings().showOnTheHour = false;
    // Each pair is minutes and minutes × 60 seconds. For example, 32767 × 60 = 1966020, which is
    // why the count needs 32 bits while the minutes fit in 16.
    const std::pair<qint16, qint32> periods[] = {{30, 1800}, {999, 59940}, {32767, 1966020}};
    for (const auto& [minutes, seconds] : periods) {
        SCOPED_TRACE(minutes);
        settings().barFades = false;
        ticker.unloadBar();
        settings().showEveryMinutes = minutes;
        // Counting starts one below the period. The first tick brings the count to exactly the
        // period without a display, and the second tick, past the period, shows the bar.
        state().MinuteCount = seconds - 1;
        tray->onScheduleTick();
        EXPECT_EQ(state().MinuteCount, seconds);
        EXPECT_EQ(ticker.loadedBar(), nullptr);
        EXPECT_TRUE(state().ScheduleArmed);
        tray->onScheduleTick();
        EXPECT_TRUE(barShown()); // on the tick that reaches seconds + 1
    }
}

TEST_F(ScheduleTest, ALoadedBarKeepsItsCountSoItDoesNotFireAgain)
{
    settings().showOnTheHour = false;
    settings().showEveryMinutes = 30;
    // The bar is loaded but hidden. The tick that brings the count to 1801 shows it. The count
    // keeps running (1802) rather than restarting, and the schedule is disarmed.
    ticker.loadBar(); // loaded but hidden, as after a start with "/start" without fading
    state().ScheduleArmed = true;
    state().MinuteCount = 1800;
    tray->onScheduleTick();
    EXPECT_TRUE(barShown());
    EXPECT_EQ(state().MinuteCount, 1801);
    tray->onScheduleTick();
    EXPECT_EQ(state().MinuteCount, 1802);
    EXPECT_FALSE(state().ScheduleArmed);
}

TEST_F(ScheduleTest, CustomPromptAtItsTimeSkipsTheDisplay)
{
    settings().showOnTheHour = true;
    state().ScheduleArmed = true;
    settings().customPrompt = true;
    // The prompt time equals the clock's 10:00:30, so the prompt is due on this tick.
    settings().customPromptTime = QStringLiteral("2026-12-13 10:00:30");
    settings().customPromptText = QString();
    at(10, 0, 30);
    tray->onScheduleTick();
    EXPECT_FALSE(ticker.promptTimer().isEnabled()); // no text, no prompt
    EXPECT_TRUE(barShown());

    // The clock is still at 10:00:30. With text present, the prompt timer starts and the bar is
    // not loaded on this tick.
    ticker.unloadBar();
    state().ScheduleArmed = true;
    settings().customPromptText = QStringLiteral("提示");
    tray->onScheduleTick();
    EXPECT_TRUE(ticker.promptTimer().isEnabled());
    EXPECT_EQ(ticker.loadedBar(), nullptr); // the display was not looked at

    settings().barFades = false;
    // With fades off, this tick shows the prompt and ends its reload at once, which stops the
    // prompt timer.
    ticker.onCustomPromptTick(); // the prompt is shown and its reload ends
    ASSERT_FALSE(ticker.promptTimer().isEnabled());
    // A time that does not parse never matches, so no prompt starts.
    settings().customPromptTime = QStringLiteral("not a time");
    tray->onScheduleTick();
    EXPECT_FALSE(ticker.promptTimer().isEnabled());
}

} // namespace

namespace {

// The keys themselves are in test_keyboard and x11_keyboard.
TEST_F(TrayTest, TheKeyboardEntryShowsAHiddenBarWithTheKeyboardOnItsStrip)
{
    ASSERT_FALSE(barShown());
    // The bar is hidden before the trigger. The entry both shows the bar and moves keyboard focus
    // to its title strip.
    action("keyboardAction")->trigger();
    ASSERT_TRUE(barShown());
    EXPECT_EQ(ticker.loadedBar()->focusWidget(), child<TitleStrip>(ticker.loadedBar(), "titleStrip"));
}

} // namespace
