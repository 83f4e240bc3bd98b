// The bar on a real X display with openbox and a trayer panel 30 px high at the bottom.
#include "XProbe.h"

#include "ticker/TickerBar.h"
#include "platform/Platform.h"
#include "core/Language.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>

namespace {

constexpr int PanelHeight = 30; // trayer, started by scripts/test

// Polls for what the window manager does in its own time.
template <typename Predicate>
bool eventually(Predicate predicate, int timeoutMs = 10000)
{
    return QTest::qWaitFor(predicate, timeoutMs);
}

class X11BarTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        ASSERT_TRUE(probe.connected());
        settings().barHeight = 600; // 40 px
    }
    void TearDown() override
    {
        seams::setManualTimers(true);
        BarTest::TearDown();
    }
    xcb_window_t shownBar() { return xcb_window_t(showFreshBar()); }
    static int screenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

    XProbe probe;
};

TEST_F(X11BarTest, DocksAboveTheBottomPanelWithoutTaskbarEntry)
{
    settings().dockAtTop = false;
    settings().reserveScreenEdge = false;
    const xcb_window_t id = shownBar();
    const int expectedTop = screenHeight() - PanelHeight - 40;
    EXPECT_TRUE(eventually([&] { return probe.screenPosition(id) == QPoint(0, expectedTop); }))
        << probe.screenPosition(id).y();
    EXPECT_EQ(bar().height(), 40);
    EXPECT_TRUE(probe.hasAtom(id, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"));
    EXPECT_TRUE(probe.hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(X11BarTest, ReservedEdgeComesBackWhenTheBarCloses)
{
    settings().dockAtTop = true;
    settings().reserveScreenEdge = true;
    const int freeTop = probe.workArea().top();
    shownBar();
    EXPECT_TRUE(eventually([&] { return probe.workArea().top() == freeTop + 40; }));

    // Even a close that turns into a fade-out gives the edge back at once.
    settings().barFades = true;
    ticker.barState().tickerFadedOut = false;
    ticker.unloadBar();
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(eventually([&] { return probe.workArea().top() == freeTop; }));
}

TEST_F(X11BarTest, AlwaysOnTopSetsTheAboveState)
{
    settings().alwaysOnTop = true;
    const xcb_window_t id = shownBar();
    EXPECT_TRUE(eventually([&] { return probe.hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
    EXPECT_TRUE(probe.hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

// With "always on top" the bar stays above a raised ordinary window; without it the window covers the
// bar. Both hold for a bar loaded that way and for one switched while it shows.
TEST_F(X11BarTest, ARaisedWindowCoversTheBarOnlyWhenItIsNotOnTop)
{
    settings().dockAtTop = true;
    settings().reserveScreenEdge = false;
    QWidget ordinary;
    ordinary.setGeometry(100, 10, 300, 200);
    ordinary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ordinary));
    const auto id = [](const QWidget& w) { return xcb_window_t(w.winId()); };
    const auto raisedWindowIsAbove = [&] {
        ordinary.raise();
        ordinary.activateWindow();
        return eventually([&] { return probe.stackedAbove(id(ordinary), id(bar())); }, 1500);
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        bool covered;
    };
    const Step steps[] = {
        {"loaded on top", [&] { settings().alwaysOnTop = true; shownBar(); }, false},
        {"switched off", [&] { platform::setDockStaysOnTop(&bar(), false); }, true},
        {"switched on", [&] { platform::setDockStaysOnTop(&bar(), true); }, false},
        {"loaded not on top", [&] { settings().alwaysOnTop = false; shownBar(); }, true},
        {"switched on after loading", [&] { platform::setDockStaysOnTop(&bar(), true); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // Judge the stacking only once the window manager has taken the new state in.
        const char* wanted = step.covered ? "_NET_WM_STATE_BELOW" : "_NET_WM_STATE_ABOVE";
        const char* gone = step.covered ? "_NET_WM_STATE_ABOVE" : "_NET_WM_STATE_BELOW";
        ASSERT_TRUE(eventually([&] {
            return probe.hasAtom(id(bar()), "_NET_WM_STATE", wanted)
                && !probe.hasAtom(id(bar()), "_NET_WM_STATE", gone);
        }));
        EXPECT_EQ(raisedWindowIsAbove(), step.covered);
        if (step.covered) { // not kept below for good: raised, the bar comes up again
            bar().raise();
            EXPECT_TRUE(eventually([&] { return probe.stackedAbove(id(bar()), id(ordinary)); }, 1500));
        }
        EXPECT_TRUE(probe.hasAtom(id(bar()), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_EQ(probe.property(id(bar()), "_NET_WM_DESKTOP"), std::vector<uint32_t>{0xFFFFFFFF});
    }
}

TEST_F(X11BarTest, ScrollsTitlesOfALocalFeed)
{
    settings().dockAtTop = true;
    settings().scrollSpeed = 200; // the titles come into view within a second
    settings().titleTextColor = QStringLiteral("65280"); // pure green titles, easy to find
    server.route("/feed", TestHttpServer::Response::ok(rss(5)));
    setFeeds({QStringLiteral("/feed")});
    seams::setManualTimers(false);
    shownBar();
    const auto greenPixels = [&] {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, -1, 40).toImage();
        int count = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                count += screen.pixel(x, y) == qRgb(0, 255, 0);
        return count;
    };
    EXPECT_TRUE(eventually([&] { return greenPixels() > 20; }, 15000));
}

// Moves the real pointer, as a user's mouse does: Qt sees spontaneous moves and wakes its tooltips.
bool movePointerTo(const QPoint& global)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
        == 0;
}

// The text of the tooltip window the X server shows, or nothing.
QString shownToolTip(const XProbe& probe)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* tip = qobject_cast<const QLabel*>(window);
        if (!tip || !tip->inherits("QTipLabel") || !tip->isVisible() || !tip->windowHandle())
            continue;
        // The window handle's id: Qt makes the tip's window anew for its screen, after the widget
        // took its first id.
        const auto id = xcb_window_t(tip->windowHandle()->winId());
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(probe.handle(), xcb_get_window_attributes(probe.handle(), id), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        if (viewable)
            return tip->text();
    }
    return {};
}

// The bar never takes the focus, yet its tooltips show: the strip's and the panel buttons', in the
// program's source language and in English.
TEST_F(X11BarTest, TooltipsShowOverTheStripAndTheButtonsWithoutTheBarActive)
{
    settings().dockAtTop = true;
    settings().reserveScreenEdge = false;
    settings().showFeedPanel = true;
    server.route("/feed", TestHttpServer::Response::ok(rss(3)));
    setFeeds({QStringLiteral("/feed")});
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        if (QLatin1String(lang) == QLatin1String("en"))
            language::install(QStringLiteral("en")); // before the bar is made, as at start-up
        shownBar();
        endPassAndWait(); // lays out both panels; the titles start beyond the right edge
        TickerBar& f = bar();
        const struct {
            QWidget* control;
            QString tip;
        } hovered[] = {
            {&strip(), QCoreApplication::translate("TickerBar", "按住鼠标中键可以加快滚动速度")},
            {child<QWidget>(&f, "minimizeButton"), QCoreApplication::translate("TickerBar", "最小化")},
            {child<QWidget>(&f, "settingsButton"), QCoreApplication::translate("TickerBar", "选项设定")},
        };
        for (const auto& [control, tip] : hovered) {
            SCOPED_TRACE(control->objectName().toStdString());
            // The buttons show once the pointer is near their panel; the next move is over the button.
            const QPoint target = control->parentWidget()->mapToGlobal(control->geometry().center());
            ASSERT_TRUE(movePointerTo(target - QPoint(1, 1)));
            ASSERT_TRUE(eventually([&] { return control->isVisible(); }, 5000));
            ASSERT_TRUE(movePointerTo(target));
            EXPECT_TRUE(eventually([&] { return shownToolTip(probe) == tip; }, 5000))
                << shownToolTip(probe).toStdString();
            EXPECT_FALSE(bar().isActiveWindow());
        }
        // Over a title its summary popup speaks, not the strip's tooltip.
        TitleStrip& strip = BarTest::strip();
        // The strip's surface starts at the bar's left edge, under the feed-name panel.
        strip.setStripLeft((strip.x() + strip.width() / 2) * TwipsPerPixel - strip.titles[0].left);
        const QPoint title = strip.mapToGlobal(QPoint(strip.width() / 2 + 5, twipsToPixels(strip.titles[0].top) + 5));
        for (int step = 3; step >= 0; --step) { // moves within the title, as a hand makes them
            ASSERT_TRUE(movePointerTo(title - QPoint(step, 0)));
            QTest::qWait(50);
        }
        QTest::qWait(1500); // well past the tooltip's delay
        EXPECT_EQ(shownToolTip(probe), QString());
        movePointerTo(QGuiApplication::primaryScreen()->geometry().center());
        QToolTip::hideText();
    }
    language::remove();
}

} // namespace
