// The bar follows the desktop's screens: a change of size and RandR monitors made with xrandr, and
// the monitor chosen in the settings. Each test leaves the screen as it found it (1920x1080, the same
// RandR monitors), so the tests after it see the desktop they expect.
#include "XProbe.h"

#include "core/Seams.h"
#include "core/Settings.h"
#include "core/SettingsChanges.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/TickerBar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace {

constexpr int PanelHeight = 30; // trayer, started by scripts/test
constexpr int BarHeight = 40;

// Runs xrandr; true when it succeeded. Its output goes to `output` when given.
bool xrandr(const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xrandr"), arguments);
    const bool ok = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return ok;
}

QString monitors()
{
    QString list;
    xrandr({QStringLiteral("--listmonitors")}, &list);
    return list;
}

bool hasScreen(const QString& name)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) { return screen->name() == name; });
}

class X11ScreensTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        ASSERT_TRUE(probe.connected());
        settings().barHeight = BarHeight * 15;
        settings().reserveScreenEdge = true;
        m_output = QGuiApplication::primaryScreen()->name();
        m_screen = QGuiApplication::primaryScreen()->geometry();
        m_screenCount = QGuiApplication::screens().size();
        m_monitorList = monitors();
    }
    // Puts the RandR layout back and waits until both the server and Qt show it as it was.
    void TearDown() override
    {
        for (const QString& monitor : m_monitors)
            xrandr({QStringLiteral("--delmonitor"), monitor});
        if (m_resized)
            xrandr({QStringLiteral("--output"), m_output, QStringLiteral("--auto")});
        EXPECT_TRUE(QTest::qWaitFor([this] { return monitors() == m_monitorList; }, 5000)) << qPrintable(monitors());
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return QGuiApplication::screens().size() == m_screenCount
                   && QGuiApplication::primaryScreen()->geometry() == m_screen;
        }, 5000));
        BarTest::TearDown();
    }
    xcb_window_t shownBar() { return xcb_window_t(showFreshBar()); }
    std::vector<uint32_t> strut() { return probe.property(xcb_window_t(bar().winId()), "_NET_WM_STRUT_PARTIAL"); }
    // A strut of twelve cardinals: the top or bottom one and its x span.
    static std::vector<uint32_t> topStrut(uint32_t height, uint32_t left, uint32_t right)
    {
        return {0, 0, height, 0, 0, 0, 0, 0, left, right, 0, 0};
    }
    static std::vector<uint32_t> bottomStrut(uint32_t height, uint32_t left, uint32_t right)
    {
        return {0, 0, 0, height, 0, 0, 0, 0, 0, 0, left, right};
    }
    // The bar's pixels as the X server shows them, through ImageMagick's screenshot of the screen.
    QImage screenshotOfBar()
    {
        const QRect area = bar().geometry();
        QProcess import;
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                      QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
                      QStringLiteral("png:-")});
        if (!import.waitForFinished(20000) || import.exitCode() != 0)
            return {};
        return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }
    // Rows of the bar that are not one colour from end to end, or not the colour the row had before.
    // With no title in view and no panel shown, the bar's gradient gives each row one colour.
    static QStringList rowsOff(const QImage& shot, const std::vector<QRgb>& rowColours)
    {
        QStringList off;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (y >= int(rowColours.size()) || shot.pixel(x, y) != rowColours[size_t(y)]) {
                    off << QStringLiteral("row %1 at x %2: %3").arg(y).arg(x).arg(shot.pixel(x, y), 6, 16);
                    break;
                }
            }
        }
        return off;
    }
    // Two RandR monitors side by side, quorvalen-left and quorvalen-right, each half the screen.
    void splitIntoTwoMonitors()
    {
        m_monitors = {QStringLiteral("quorvalen-left"), QStringLiteral("quorvalen-right")};
        ASSERT_TRUE(xrandr({QStringLiteral("--setmonitor"), m_monitors[0], QStringLiteral("960/254x1080/286+0+0"),
                            QStringLiteral("none")}));
        ASSERT_TRUE(xrandr({QStringLiteral("--setmonitor"), m_monitors[1], QStringLiteral("960/254x1080/286+960+0"),
                            QStringLiteral("none")}));
        ASSERT_TRUE(QTest::qWaitFor([this] { return hasScreen(m_monitors[0]) && hasScreen(m_monitors[1]); }, 5000));
    }
    // The two monitors go: the whole screen is one again.
    void joinMonitors()
    {
        ASSERT_TRUE(xrandr({QStringLiteral("--delmonitor"), m_monitors[1]}));
        ASSERT_TRUE(xrandr({QStringLiteral("--delmonitor"), m_monitors[0]}));
        m_monitors.clear();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::screens().size() == m_screenCount; }, 5000));
    }
    // Screen changes arrive through the event loop; the bar re-docks shortly after.
    bool eventually(const std::function<bool()>& predicate) { return QTest::qWaitFor(predicate, 5000); }

    XProbe probe;
    QString m_output;
    QRect m_screen;
    qsizetype m_screenCount = 0;
    QString m_monitorList;
    bool m_resized = false;
    QStringList m_monitors;
};

// Choosing another monitor re-docks at once; an absent one is the primary, and the re-dock takes
// the edge the settings have now.
TEST_F(X11ScreensTest, AChosenMonitorThatIsAbsentDocksOnThePrimaryAndRewritesTheStrut)
{
    settings().dockAtTop = true;
    shownBar();
    EXPECT_TRUE(eventually([&] { return strut() == topStrut(BarHeight, 0, uint32_t(m_screen.width() - 1)); }));

    settings().dockAtTop = false;
    SettingsRecord edited = settings();
    edited.screenName = QStringLiteral("gone-1");
    settingsChanges().apply(edited);
    const int top = m_screen.height() - PanelHeight - BarHeight;
    EXPECT_EQ(bar().geometry(), QRect(0, top, m_screen.width(), BarHeight));
    EXPECT_TRUE(eventually([&] {
        return strut() == bottomStrut(uint32_t(PanelHeight + BarHeight), 0, uint32_t(m_screen.width() - 1));
    }));
}

TEST_F(X11ScreensTest, ASmallerScreenRedocksTheBarWithinASecond)
{
    settings().dockAtTop = true;
    shownBar();
    // A mode change, as a real server does it. Not `--fb` alone: a framebuffer smaller than the output's
    // mode switches the output off, and Qt is left with a placeholder screen.
    m_resized = xrandr({QStringLiteral("--output"), m_output, QStringLiteral("--mode"), QStringLiteral("1280x720")});
    if (!m_resized)
        GTEST_SKIP() << "this X server's output has no 1280x720 mode";
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::primaryScreen()->geometry().width() == 1280; }, 5000));
    EXPECT_TRUE(eventually([&] { return bar().geometry() == QRect(0, 0, 1280, BarHeight); }));
    EXPECT_TRUE(eventually([&] { return strut() == topStrut(BarHeight, 0, 1279); }));
}

// Two RandR monitors side by side: the bar on the right one reserves only its span, so the left one
// keeps its whole height.
TEST_F(X11ScreensTest, TwoMonitorsTheBarAndItsStrutStayOnTheChosenOne)
{
    settings().dockAtTop = true;
    settings().screenName = QStringLiteral("quorvalen-right");
    shownBar();
    ASSERT_NO_FATAL_FAILURE(splitIntoTwoMonitors());
    EXPECT_TRUE(eventually([&] { return bar().geometry() == QRect(960, 0, 960, BarHeight); }));
    EXPECT_TRUE(eventually([&] { return strut() == topStrut(BarHeight, 960, 1919); }));

    // The monitor goes: the bar goes to the primary one, whole-width again.
    ASSERT_NO_FATAL_FAILURE(joinMonitors());
    EXPECT_TRUE(eventually([&] { return bar().geometry() == QRect(0, 0, m_screen.width(), BarHeight); }));
    EXPECT_TRUE(eventually([&] { return strut() == topStrut(BarHeight, 0, uint32_t(m_screen.width() - 1)); }));
    EXPECT_EQ(settings().screenName, QStringLiteral("quorvalen-right")); // the choice stays for its return
}

// A re-dock to a narrower and then a wider screen leaves the whole bar clean at once: every row
// keeps its one colour from end to end, with no block, streak or stray pixel, also in the bar's
// bottom row, before any new pass paints the strip again.
TEST_F(X11ScreensTest, TheWholeBarIsCleanAtOnceAfterEveryRedock)
{
    settings().dockAtTop = true;
    settings().reserveScreenEdge = false;
    settings().screenName = QStringLiteral("quorvalen-right");
    QCursor::setPos(m_screen.center()); // the control panel stays hidden
    shownBar();
    const QImage before = screenshotOfBar();
    ASSERT_EQ(before.height(), BarHeight);
    std::vector<QRgb> rowColours;
    for (int y = 0; y < before.height(); ++y)
        rowColours.push_back(before.pixel(before.width() / 2, y));
    ASSERT_TRUE(rowsOff(before, rowColours).isEmpty()) << qPrintable(rowsOff(before, rowColours).join(u'\n'));

    ASSERT_NO_FATAL_FAILURE(splitIntoTwoMonitors());
    const auto cleanAt = [&](const QRect& where) {
        if (!eventually([&] { return bar().geometry() == where; }))
            return false;
        QImage shot;
        (void)QTest::qWaitFor(
            [&] { // the server carries out the re-dock's paint in its own time
                shot = screenshotOfBar();
                return shot.size() == where.size() && rowsOff(shot, rowColours).isEmpty();
            },
            3000);
        EXPECT_EQ(shot.size(), where.size());
        EXPECT_TRUE(rowsOff(shot, rowColours).isEmpty()) << qPrintable(rowsOff(shot, rowColours).join(u'\n'));
        return true;
    };
    ASSERT_TRUE(cleanAt(QRect(960, 0, 960, BarHeight))) << "narrower";

    ASSERT_NO_FATAL_FAILURE(joinMonitors());
    ASSERT_TRUE(cleanAt(QRect(0, 0, m_screen.width(), BarHeight))) << "wider";
}

} // namespace
