#include "platform/Platform.h"
#include "XProbe.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/xcb.h>

// Real windows on the X server that scripts/test starts (Xvfb, openbox, trayer). What the platform
// layer sets is read back by a second X client, as the window manager and other programs see it.
namespace {

constexpr int WaitLimitMs = 20000;
constexpr int ClickWaitMs = 1000;

// Remembers which of the watched windows took the last button press. Quick clicks at one place
// arrive as a double click, even when they land on different windows.
class PressRecorder : public QObject {
public:
    QObject* pressed = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            pressed = watched;
        return false;
    }
};

xcb_window_t xid(const QWidget& widget) { return xcb_window_t(widget.winId()); }

} // namespace

// A catcher window and, above it at the same place, the frameless window under test. The catcher
// is kept below: a click that reaches it must not raise it over the window under test.
class X11Platform : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X display";
        ASSERT_TRUE(probe.connected());
        catcher.setWindowFlag(Qt::WindowStaysOnBottomHint);
        showAt(catcher, Qt::green);
        showAt(target, Qt::blue);
        ASSERT_TRUE(QTest::qWaitFor([this] { return stackedAbove(target, catcher); }, WaitLimitMs));
    }

    void showAt(QWidget& window, const QColor& colour)
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(colour));
        window.setGeometry(area);
        window.installEventFilter(&recorder);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == area; }, WaitLimitMs));
    }

    bool stackedAbove(const QWidget& upper, const QWidget& lower) const
    {
        return probe.stackedAbove(xid(upper), xid(lower));
    }

    // Clicks with a real pointer at a point of the screen; the window that took the press, if any.
    QObject* clickAt(const QPoint& point)
    {
        recorder.pressed = nullptr;
        const QStringList arguments = {QStringLiteral("mousemove"), QString::number(point.x()),
                                       QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")};
        if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
            return nullptr;
        const bool pressed = QTest::qWaitFor([this] { return recorder.pressed != nullptr; }, ClickWaitMs);
        return pressed ? recorder.pressed : nullptr;
    }

    // A reparenting window manager may follow a change of the window's shape on its frame a moment
    // later; until then a click can land on the frame. Click until it lands as expected.
    bool clickReaches(const QPoint& point, const QObject* expected)
    {
        return QTest::qWaitFor([&] { return clickAt(point) == expected; }, WaitLimitMs);
    }

    const QRect area{300, 300, 200, 100};
    XProbe probe;
    PressRecorder recorder;
    QWidget catcher;
    QWidget target;
};

TEST_F(X11Platform, OpacityIsPublishedAtOnce)
{
    for (const int alpha : {128, 0, 255}) {
        platform::setWindowOpacity(&target, alpha);
        // Read without running Qt's event loop: the request must already have left the process.
        const std::vector<uint32_t> expected = {uint32_t(qRound64(alpha / 255.0 * 0xffffffffu))};
        EXPECT_EQ(probe.property(xid(target), "_NET_WM_WINDOW_OPACITY"), expected) << alpha;
    }
}

TEST_F(X11Platform, ClickThroughTogglesAtRunTime)
{
    const QPoint centre = area.center();
    EXPECT_TRUE(clickReaches(centre, &target));

    platform::setInputTransparent(&target, true);
    EXPECT_TRUE(clickReaches(centre, &catcher));

    platform::setInputTransparent(&target, false);
    EXPECT_TRUE(clickReaches(centre, &target));
    EXPECT_TRUE(target.isVisible());
}

TEST_F(X11Platform, TopmostSetsTheAboveState)
{
    platform::setStaysOnTop(&target, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return probe.hasAtom(xid(target), "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, WaitLimitMs));

    platform::setStaysOnTop(&target, false);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !probe.hasAtom(xid(target), "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }, WaitLimitMs));
}

TEST_F(X11Platform, ColorKeyCutsOutTheMagentaHalf)
{
    target.setPalette(QPalette(QColor(255, 0, 255)));
    QWidget white(&target);
    white.setAutoFillBackground(true);
    white.setPalette(QPalette(Qt::white));
    white.setGeometry(area.width() / 2, 0, area.width() / 2, area.height());
    white.show();
    const QPoint magentaPoint = area.topLeft() + QPoint(area.width() / 4, area.height() / 2);
    const QPoint whitePoint = area.topLeft() + QPoint(area.width() * 3 / 4, area.height() / 2);
    EXPECT_TRUE(clickReaches(magentaPoint, &target));

    platform::applyMagentaColorKey(&target);
    EXPECT_EQ(target.mask(), QRegion(area.width() / 2, 0, area.width() / 2, area.height()));
    EXPECT_TRUE(clickReaches(magentaPoint, &catcher));
    EXPECT_TRUE(clickReaches(whitePoint, &target));
}
