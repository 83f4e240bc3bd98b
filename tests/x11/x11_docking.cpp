/*
 * Checks on a live X display what the platform layer does to a dock window: its window type and
 * states, where it stays, the screen-edge strips it reserves and releases, how it reads other
 * windows' bottom struts, and its above state. SetUp gives each test a fresh blue bar just above
 * the bottom panel. An XProbe connection, a second X client, reads back what the server and window
 * manager hold. Most checks poll with qWaitFor up to WaitLimitMs, because property changes reach
 * the other client only after the server and window manager have handled them.
 */
#include "platform/Platform.h"
#include "XProbe.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Lets gtest print points as (x, y) and rectangles in X geometry form, e.g. 1920x40+0+1010, in
// failure messages.
inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.width() << 'x' << rect.height() << '+' << rect.x() << '+' << rect.y();
}

// A bar docked on the X server that scripts/test starts: Xvfb 1920x1080, openbox, and trayer as a
// 30-pixel panel reserved at the bottom. What the bar sets is read back by a second X client.
namespace {

constexpr int WaitLimitMs = 20000;
// The EWMH _NET_WM_DESKTOP value for a window shown on every desktop.
constexpr uint32_t AllDesktops = 0xFFFFFFFF;
constexpr int PanelHeight = 30;
constexpr int BarHeight = 40;
// The 1920x1080 screen minus the 30-pixel panel gives 1920x1050 at the origin; the bar's top is
// 1080 - 30 - 40 = 1010.
const QRect WorkArea(0, 0, 1920, 1080 - PanelHeight);
const QRect BarAbovePanel(0, 1080 - PanelHeight - BarHeight, 1920, BarHeight);

xcb_window_t xid(const QWidget& widget) { return xcb_window_t(widget.winId()); }

} // namespace

class X11Docking : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X display";
        ASSERT_TRUE(probe.connected());
        // The window manager gives back the strip of an earlier test's bar when that bar goes.
        ASSERT_TRUE(QTest::qWaitFor([this] { return probe.workArea() == WorkArea; }, WaitLimitMs));
        bar.setAutoFillBackground(true);
        bar.setPalette(QPalette(Qt::blue));
        // Done before the first show, so the dock setup is already on the window when it is first
        // mapped.
        platform::prepareDockWindow(&bar);
        bar.setGeometry(BarAbovePanel);
        showManaged(bar);
    }

    void showManaged(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Exposure alone does not prove the window manager has taken the window; this also waits
        // until it lists it as a client.
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.isClient(xid(window)); }, WaitLimitMs));
    }

    // An ordinary framed window, as another program would open it.
    std::unique_ptr<QWidget> showOrdinaryWindow(const QRect& geometry)
    {
        auto window = std::make_unique<QWidget>();
        window->setGeometry(geometry);
        showManaged(*window);
        return window;
    }

    ::testing::AssertionResult waitForWorkArea(const QRect& area)
    {
        if (QTest::qWaitFor([&] { return probe.workArea() == area; }, WaitLimitMs))
            return ::testing::AssertionSuccess();
        // The failure carries the last work area read, so a timeout shows what the window manager
        // settled on.
        return ::testing::AssertionFailure() << "work area " << ::testing::PrintToString(probe.workArea());
    }

    bool isActive(const QWidget& window) const
    {
        // True only when the root's active-window property holds exactly this one window id.
        return probe.property(probe.root(), "_NET_ACTIVE_WINDOW") == std::vector<uint32_t>{xid(window)};
    }

    // The window manager takes the first type it knows; Qt adds its own ones after ours.
    bool isDock() const
    {
        const std::vector<uint32_t> types = probe.property(xid(bar), "_NET_WM_WINDOW_TYPE");
        // Only the first type counts, since that is the one the window manager acts on.
        return !types.empty() && types.front() == probe.atom("_NET_WM_WINDOW_TYPE_DOCK");
    }

    void expectDockStates()
    {
        EXPECT_TRUE(probe.hasAtom(xid(bar), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_TRUE(probe.hasAtom(xid(bar), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"));
        EXPECT_EQ(probe.property(xid(bar), "_NET_WM_DESKTOP"), std::vector<uint32_t>{AllDesktops});
    }

    XProbe probe;
    QWidget bar;
};

TEST_F(X11Docking, DockStaysUndecoratedWhereItWasPut)
{
    EXPECT_TRUE(isDock());
    expectDockStates();
    // Input hint set and false: the window manager never hands it the keyboard.
    const std::vector<uint32_t> hints = probe.property(xid(bar), "WM_HINTS");
    ASSERT_GE(hints.size(), 2u);
    // Bit 0 of the flags marks the input field as set; the input field itself must be 0.
    EXPECT_TRUE(hints[0] & 1u);
    EXPECT_EQ(hints[1], 0u);
    // All four frame extents zero: the window manager drew no frame around the bar.
    EXPECT_EQ(probe.property(xid(bar), "_NET_FRAME_EXTENTS"), std::vector<uint32_t>(4, 0));
    EXPECT_EQ(probe.screenPosition(xid(bar)), BarAbovePanel.topLeft());
    EXPECT_EQ(bar.geometry(), BarAbovePanel);
}

TEST_F(X11Docking, ShowingAgainKeepsTheDockStatesAndLeavesTheFocus)
{
    const auto editor = showOrdinaryWindow(QRect(300, 300, 400, 200));
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isActive(*editor); }, WaitLimitMs));

    // Hiding withdraws the window, and the window manager forgets its states then.
    bar.hide();
    // Waits until the window manager has dropped the bar, so the next show is a fresh map that
    // must set the states again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !probe.isClient(xid(bar)); }, WaitLimitMs));
    showManaged(bar);

    expectDockStates();
    EXPECT_EQ(probe.screenPosition(xid(bar)), BarAbovePanel.topLeft());
    EXPECT_TRUE(isActive(*editor));
}

TEST_F(X11Docking, BottomReservationStacksAboveThePanel)
{
    EXPECT_EQ(platform::bottomPanelHeight(&bar), PanelHeight);

    platform::reserveScreenEdge(&bar, platform::ScreenEdge::Bottom, bar.geometry());
    // The bar's own 40-pixel strip above the 30-pixel panel leaves a work area 1010 pixels high.
    EXPECT_TRUE(waitForWorkArea(QRect(0, 0, 1920, BarAbovePanel.top())));
    // The bar's own strip is not a panel: a reloaded bar would otherwise climb by its own height.
    EXPECT_EQ(platform::bottomPanelHeight(&bar), PanelHeight);

    platform::releaseScreenEdge(&bar);
    EXPECT_TRUE(waitForWorkArea(WorkArea));
}

TEST_F(X11Docking, TopReservationShrinksTheWorkAreaUntilReleased)
{
    // The mapped dock goes where it is moved.
    const QRect top(0, 0, 1920, BarHeight);
    bar.setGeometry(top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.screenPosition(xid(bar)) == QPoint(0, 0); }, WaitLimitMs));

    platform::reserveScreenEdge(&bar, platform::ScreenEdge::Top, bar.geometry());
    // A 40-pixel top strip moves the work area's top to 40 and keeps its bottom at 1050.
    EXPECT_TRUE(waitForWorkArea(WorkArea.adjusted(0, BarHeight, 0, 0)));
    EXPECT_EQ(platform::bottomPanelHeight(&bar), PanelHeight);

    platform::releaseScreenEdge(&bar);
    EXPECT_TRUE(waitForWorkArea(WorkArea));
}

TEST_F(X11Docking, BottomPanelHeightIsTheHighestBottomStrutOfTheOtherWindows)
{
    struct Case {
        const char* panel;
        const char* property;
        std::vector<uint32_t> strut;
        int bottomHeight;
    };
    // Strut layout is left, right, top, bottom, then start/end pairs; the bottom span is at
    // indices 10 and 11. A strut on the left or top edge, one lower than 30, or one spanning x
    // 1920 to 3839 (off this 1920-wide screen) leaves the panel's 30.
    const Case cases[] = {
        {"at the left edge", "_NET_WM_STRUT_PARTIAL", {60, 0, 0, 0, 0, 1079, 0, 0, 0, 0, 0, 0}, PanelHeight},
        {"at the top edge", "_NET_WM_STRUT_PARTIAL", {0, 0, 25, 0, 0, 0, 0, 0, 0, 1919, 0, 0}, PanelHeight},
        {"higher at the bottom", "_NET_WM_STRUT_PARTIAL", {0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 999}, 50},
        {"higher, old full-width form", "_NET_WM_STRUT", {0, 0, 0, 45}, 45},
        {"at the bottom of a monitor to the right", "_NET_WM_STRUT_PARTIAL",
         {0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1920, 3839}, PanelHeight},
        {"lower at the bottom", "_NET_WM_STRUT_PARTIAL",
         {0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1919}, PanelHeight},
    };
    for (const Case& c : cases) {
        // A new window for each case; the previous one is destroyed when its iteration ends, so
        // its strut no longer counts.
        const auto panel = showOrdinaryWindow(QRect(500, 500, 100, 100));
        probe.setProperty(xid(*panel), c.property, c.strut);
        EXPECT_EQ(platform::bottomPanelHeight(&bar), c.bottomHeight) << c.panel;
    }
}

TEST_F(X11Docking, StaysOnTopKeepsTheDockAboveLaterWindows)
{
    platform::setStaysOnTop(&bar, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return probe.hasAtom(xid(bar), "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, WaitLimitMs));
    EXPECT_TRUE(isDock());

    const auto later = showOrdinaryWindow(QRect(0, 900, 800, 180));
    later->raise();
    later->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isActive(*later); }, WaitLimitMs));
    // Even though the later window was raised and took the focus, the bar must still be stacked
    // above it.
    EXPECT_TRUE(probe.stackedAbove(xid(bar), xid(*later)));
}
