// The bar's titles and the summary popup on a real X display with openbox.
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

class X11PopupTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        settings().dockAtTop = true;
        settings().reserveScreenEdge = false;
        settings().barHeight = 600;
        settings().summaryOnHover = true;
        settings().summaryFades = false;
        settings().summaryOpacity = 255; // colour-key display
        QDir().mkpath(programFile(QStringLiteral("BackPic")));
        writeBackPictures();
        server.route("/feed", TestHttpServer::Response::ok(rss(3)));
        setFeeds({QStringLiteral("/feed")});
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        seams::setCursorSource([this] { return cursor; });
        showBarWithTitles(TitleX);
    }
    void showBarWithTitles(int titleX)
    {
        showFreshBar();
        endPassAndWait();
        TitleStrip& strip = BarTest::strip();
        strip.setStripLeft(titleX * 15 - strip.titles[0].left); // title 0 at x = titleX
        m_titleX = titleX;
    }
    void TearDown() override
    {
        seams::setLinkOpener({});
        seams::setCursorSource({});
        ticker.unloadPopup();
        BarTest::TearDown();
    }
    // Every background picture number, its corners cut out in magenta like the shipped .png set.
    void writeBackPictures()
    {
        QImage picture(567, 160, QImage::Format_RGB32);
        picture.fill(qRgb(230, 230, 210));
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 567; ++x)
                if ((x < 10 || x >= 557) && (y < 10 || y >= 150))
                    picture.setPixel(x, y, qRgb(255, 0, 255));
        for (int n = 0; n < 42; ++n) {
            picture.save(programFile(QStringLiteral("BackPic/BackPic %1.png").arg(n)));
            picture.save(programFile(QStringLiteral("BackPic/BackPic %1.jpg").arg(n)), "JPG", 100);
        }
    }
    QPoint titleCentre(size_t index = 0)
    {
        const TitleStrip& strip = BarTest::strip();
        const StripLabel& title = strip.titles[index];
        const int left = m_titleX + (title.left - strip.titles[0].left) / 15;
        return bar().geometry().topLeft() + QPoint(left + title.width / 30, (title.top + title.height / 2) / 15);
    }
    // Pixels of the popup's area on the screen that show the colour key's magenta.
    static int magentaOnScreen(const QRect& area)
    {
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        int count = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                count += screen.pixel(x, y) == qRgb(255, 0, 255);
        return count;
    }

    static constexpr int TitleX = 300;
    int m_titleX = TitleX;
    QPoint cursor;
    QStringList opened;
};

TEST_F(X11PopupTest, ColourKeyShapesThePopup)
{
    cursor = titleCentre();
    pointer().onTitleHovered(0);
    ticker.onPopupFadeTick(bar()); // shown at once, in colour-key mode
    SummaryPopup* popup = ticker.loadedPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect area = popup->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return magentaOnScreen(area) == 0; }, 10000)) << magentaOnScreen(area);
}

// The pointer goes straight from one title to the next while the popup shows: the popup takes its
// new place and tail and is painted before the colour key follows, as the fade's next tick keys it.
// No magenta of the tail's earlier place stays, with the bar at either edge.
TEST_F(X11PopupTest, MovingStraightToTheNextTitleLeavesNoMagenta)
{
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "bar at the top" : "bar at the bottom");
        settings().dockAtTop = top;
        showBarWithTitles(20); // title 0 over the feed-name panel, title 1 beyond it: the tail moves
        for (const size_t title : {size_t(0), size_t(1), size_t(0)}) {
            SCOPED_TRACE(title);
            cursor = titleCentre(title);
            pointer().onTitleHovered(int(title));
            QTest::qWait(50); // Qt paints the moved popup under the shape it still has
            ticker.onPopupFadeTick(bar());
            SummaryPopup* popup = ticker.loadedPopup();
            ASSERT_NE(popup, nullptr);
            ASSERT_EQ(popup->summaryTitle(), QString::number(title));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            const QRect area = popup->geometry();
            EXPECT_TRUE(QTest::qWaitFor([&] { return magentaOnScreen(area) == 0; }, 2000)) << magentaOnScreen(area);
        }
        ticker.unloadPopup();
    }
}

// Translucency needs a compositing manager; this test starts xcompmgr for itself.
TEST_F(X11PopupTest, TranslucentPopupBlendsUnderACompositor)
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    settings().summaryOpacity = 128;
    cursor = titleCentre();
    pointer().onTitleHovered(0);
    ticker.onPopupFadeTick(bar());
    SummaryPopup* popup = ticker.loadedPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // A point of the picture well below the bar: opaque it would show the picture's red of 230.
    const QPoint inside = popup->geometry().topLeft() + QPoint(280, popup->height() - 40);
    const auto red = [&] {
        return QColor(QGuiApplication::primaryScreen()->grabWindow(0, inside.x(), inside.y(), 1, 1).toImage().pixel(0, 0)).red();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return red() < 215; }, 10000)) << "red " << red();
    compositor.terminate();
    compositor.waitForFinished();
}

TEST_F(X11PopupTest, PressingATitleHandsItsLinkToTheBrowser)
{
    const QPoint point = titleCentre();
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                                  QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened.value(0), QStringLiteral("http://link/0"));
}

} // namespace
