// The strip's pixels on a real X display while the X server moves them: after steps, after an expose
// and after its titles change, the window shows what Qt paints for the strip at that offset.
#include "XProbe.h"

#include "core/Seams.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"
#include "ticker/GradientPanel.h"
#include "ticker/TickerBar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

class X11StripTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        ASSERT_TRUE(probe.connected());
        settings().dockAtTop = true;
        settings().reserveScreenEdge = false;
        settings().barHeight = 600; // 40 px
        server.route("/feed", TestHttpServer::Response::ok(rss(8)));
        setFeeds({QStringLiteral("/feed")});
        showBarWithTitles();
    }

    // A fresh bar with its strip (and so its picture in the server).
    void showBarWithTitles()
    {
        showFreshBar();
        endPassAndWait();
        // The first title halfway across the view, painted by Qt.
        strip().setStripLeft(-(strip().titles[0].left - strip().width() / 2 * TwipsPerPixel));
        settle();
    }

    // Qt paints what it has pending, the server carries out what it was sent.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Moves the strip left pixel by pixel, as scrolling does.
    void step(int pixels)
    {
        for (int i = 0; i < pixels; ++i)
            strip().setStripLeft(strip().stripLeft() - TwipsPerPixel);
    }
    // Moves the strip in one go (a page, the start of a pass): negative pixels move it right.
    void jump(int pixels) { strip().setStripLeft(strip().stripLeft() - pixels * TwipsPerPixel); }

    QImage onScreen()
    {
        const QPoint at = strip().mapTo(&bar(), QPoint());
        return QGuiApplication::primaryScreen()
            ->grabWindow(bar().winId(), at.x(), at.y(), strip().width(), strip().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage paintedByQt() { return strip().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Maps a window of the probe's own over the strip and takes it away again: the bar gets an expose.
    void coverAndUncover()
    {
        xcb_connection_t* connection = probe.handle();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const QPoint at = strip().mapToGlobal(QPoint());
        const xcb_window_t cover = xcb_generate_id(connection);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, cover, screen->root, int16_t(at.x()), int16_t(at.y()),
                          uint16_t(strip().width()), uint16_t(strip().height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, cover);
        probe.sync();
        xcb_destroy_window(connection, cover);
        probe.sync();
    }


    void expectStepsShowWhatQtPaints()
    {
        QSignalSpy shown(&strip(), &TitleStrip::stepShown);
        for (const int pixels : {1, 7, 300, 700}) { // within the picture, and past what was rendered ahead
            SCOPED_TRACE(pixels);
            step(pixels);
            EXPECT_EQ(onScreen(), paintedByQt());
            settle();
            EXPECT_EQ(onScreen(), paintedByQt()) << "Qt's own painting undid the steps";
        }
        EXPECT_EQ(shown.count(), 1 + 7 + 300 + 700) << "the steps went through Qt";
    }

    XProbe probe;
};

TEST_F(X11StripTest, StepsMovedByTheServerShowWhatQtPaints) { expectStepsShowWhatQtPaints(); }

// Without memory shared with the server, the picture goes up in requests.
TEST_F(X11StripTest, StepsUploadedInRequestsShowWhatQtPaints)
{
    seams::setSharedMemoryUploads(false);
    showBarWithTitles();
    expectStepsShowWhatQtPaints();
}

TEST_F(X11StripTest, JumpsMovedByTheServerShowWhatQtPaints)
{
    QSignalSpy shown(&strip(), &TitleStrip::stepShown);
    const int page = strip().width();
    for (const int pixels : {page - 200, page + 100, -300, -page}) {
        SCOPED_TRACE(pixels);
        step(20);
        jump(pixels);
        step(20);
        EXPECT_EQ(onScreen(), paintedByQt());
    }
    EXPECT_EQ(shown.count(), 4 * 41);
}

TEST_F(X11StripTest, AnExposeAfterStepsShowsTheCurrentOffset)
{
    const QImage painted = onScreen();
    step(40);
    ASSERT_NE(onScreen(), painted);
    coverAndUncover();
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen() == paintedByQt(); }, 5000));
    settle();
    EXPECT_EQ(onScreen(), paintedByQt());
    step(40);
    EXPECT_EQ(onScreen(), paintedByQt());
}

TEST_F(X11StripTest, ChangedTitlesAreShownAfterTheNextSteps)
{
    step(100);
    for (StripLabel& title : strip().titles)
        strip().setCaption(title, QStringLiteral("Changed ") + title.caption);
    strip().contentChanged();
    settle();
    EXPECT_EQ(onScreen(), paintedByQt());
    step(600);
    EXPECT_EQ(onScreen(), paintedByQt());
}

TEST_F(X11StripTest, APanelOverTheStripKeepsItsPixels)
{
    QWidget& panel = *child<QWidget>(&bar(), "controlPanel"); // shown while the pointer is on the bar
    panel.show();
    settle();
    step(30);
    settle();
    const QRect covered = panel.geometry().translated(-strip().pos()).intersected(strip().rect());
    const QImage panelPainted = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen().copy(covered), panelPainted.copy(covered.translated(strip().pos() - panel.pos())));

    panel.hide();
    settle();
    step(30);
    EXPECT_EQ(onScreen(), paintedByQt());
}

} // namespace
