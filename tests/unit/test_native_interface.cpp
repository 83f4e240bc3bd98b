/*
 * Checks how the bar reaches the desktop through a replaceable native interface. layerPlacement
 * turns a window's geometry, its screen area and an optional reserved edge into layer-shell
 * anchors, size, exclusive zone and margins. A recording interface takes the default's place and
 * logs each call the bar makes, so a test can check which calls docking produces. The fixture
 * installs the recorder after the bar fixture's setup and clears it only after the bar fixture's
 * teardown, which puts the X11 default back for the next test.
 */
#include "platform/LayerSurface.h"
#include "core/Settings.h"
#include "platform/NativeInterface.h"
#include "platform/StripPicture.h"
#include "support/BarFixture.h"
#include "ticker/TickerBar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace {

using platform::LayerPlacement;
using platform::ScreenEdge;

// The protocol's anchor bits.
constexpr uint32_t Top = 1, Bottom = 2, Left = 4, Right = 8;

// A geometry spanning the area's full width at its top or bottom edge gets Left|Right anchors plus
// that edge and size {0, height}, so the compositor supplies the width; its exclusive zone is the
// height when that edge is reserved, else 0. Anything else is anchored Top|Left at its own size
// with exclusive zone -1 and placed by left and top margins from the area's corner: the popup at x
// 2000 on the monitor starting at 1920 gets left margin 80.
TEST(LayerPlacementTest, DocksAcrossAnEdgeOrPlacesByMargins)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect area;
        QRect geometry;
        std::optional<ScreenEdge> reserved;
        LayerPlacement expected;
    };
    const Case cases[] = {
        {"reserving top bar", screen, {0, 0, 1920, 40}, ScreenEdge::Top, {Top | Left | Right, {0, 40}, 40, {}}},
        {"reserving bottom bar", screen, {0, 1040, 1920, 40}, ScreenEdge::Bottom,
         {Bottom | Left | Right, {0, 40}, 40, {}}},
        {"bar at the top, not reserving", screen, {0, 0, 1920, 40}, {}, {Top | Left | Right, {0, 40}, 0, {}}},
        {"bar at the bottom, not reserving", screen, {0, 1040, 1920, 40}, {}, {Bottom | Left | Right, {0, 40}, 0, {}}},
        {"bar dragged off the edge", screen, {0, 300, 1920, 40}, {}, {Top | Left, {1920, 40}, -1, {0, 300, 0, 0}}},
        {"popup below a top bar", screen, {700, 40, 567, 182}, {}, {Top | Left, {567, 182}, -1, {700, 40, 0, 0}}},
        {"popup on a second monitor", second, {2000, 40, 567, 182}, {},
         {Top | Left, {567, 182}, -1, {80, 40, 0, 0}}},
        {"bar reserving on a second monitor", second, {1920, 0, 1280, 40}, ScreenEdge::Top,
         {Top | Left | Right, {0, 40}, 40, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::layerPlacement(c.geometry, c.area, c.reserved), c.expected) << c.what;
}

// Records what the bar asks of the desktop.
class RecordingInterface : public platform::NativeInterface {
public:
    // Points at the fixture's list, so the log stays readable after setNativeInterface has taken
    // ownership of the interface.
    QStringList* calls;
    explicit RecordingInterface(QStringList& log) : calls(&log) {}
    QString name() const override { return QStringLiteral("recording"); }
    void prepareDockWindow(QWidget* w) override { record("dock", w); }
    void setDockStaysOnTop(QWidget* w, bool on) override { record(on ? "dock on top" : "dock below", w); }
    void reserveScreenEdge(QWidget* w, ScreenEdge edge, QRect) override
    {
        record(edge == ScreenEdge::Top ? "reserve top" : "reserve bottom", w);
    }
    void releaseScreenEdge(QWidget* w) override { record("release", w); }
    std::optional<int> bottomPanelHeight(const QWidget*, const QScreen*) override { return 0; }
    void setWindowOpacity(QWidget* w, int alpha) override { record(QByteArray("opacity ") + QByteArray::number(alpha), w); }
    void applyMagentaColorKey(QWidget* w) override { record("colour key", w); }
    void setInputTransparent(QWidget* w, bool on) override { record(on ? "click-through" : "input", w); }
    void setStaysOnTop(QWidget* w, bool on) override { record(on ? "on top" : "not on top", w); }
    std::unique_ptr<platform::StripPicture> stripPicture(const QWidget&, QSize) override { return nullptr; }
    QPoint pointerPosition() const override { return {}; }

private:
    void record(const QByteArray& call, const QWidget* w)
    {
        // Each entry is the call's text, a space and the widget's object name, or "-" for a null
        // widget; this is the form the expected strings such as "dock TickerBar" match.
        calls->append(QString::fromLatin1(call) + QLatin1Char(' ') + (w ? w->objectName() : QStringLiteral("-")));
    }
};

class NativeInterfaceTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        platform::setNativeInterface(std::make_unique<RecordingInterface>(calls));
    }
    void TearDown() override
    {
        BarTest::TearDown();
        // Cleared only after the bar fixture is torn down, so the recorder stays in place for that
        // teardown; null restores the default, as X11UnlessAnotherIsPut shows.
        platform::setNativeInterface(nullptr);
    }
    QStringList calls;
};

// Whichever implementation runs (X11, the layer shell), the bar reaches the desktop only through it.
TEST_F(NativeInterfaceTest, TheBarDocksThroughTheInterfaceInUse)
{
    settings().dockAtTop = true;
    settings().reserveScreenEdge = true;
    settings().alwaysOnTop = false;
    settings().barFades = false;
    settings().barOpacity = 200;
    load();
    // Looks for these four among the recorded calls without checking their order or whether other
    // calls came too.
    for (const char* call :
         {"dock TickerBar", "opacity 200 TickerBar", "reserve top TickerBar", "dock below TickerBar"})
        EXPECT_TRUE(calls.contains(QLatin1String(call))) << call << " in " << calls.join(QStringLiteral(", ")).toStdString();

    // Cleared first, so releasing the edge must produce exactly one call and nothing else.
    calls.clear();
    bar().reserveScreenEdge(false);
    EXPECT_EQ(calls, QStringList{QStringLiteral("release TickerBar")});
}

TEST(NativeInterfaceChoiceTest, X11UnlessAnotherIsPut)
{
    EXPECT_EQ(platform::nativeInterface().name(), QStringLiteral("x11"));
    QStringList calls;
    platform::setNativeInterface(std::make_unique<RecordingInterface>(calls));
    EXPECT_EQ(platform::nativeInterface().name(), QStringLiteral("recording"));
    // setNativeInterface hands back the interface it replaces, here the recorder, and null brings
    // the X11 default back.
    EXPECT_NE(platform::setNativeInterface(nullptr), nullptr);
    EXPECT_EQ(platform::nativeInterface().name(), QStringLiteral("x11"));
}

} // namespace
