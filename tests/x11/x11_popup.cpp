// The bar's titles and the summary popup on a real X display with openbox.
#include "ticker/frmDescrip.h"
#include "ticker/frmmain.h"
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
        settings().mfTop = true;
        settings().mfAbd = false;
        settings().mfHeight = 600;
        settings().mfMouseDisp = true;
        settings().Itra2 = false;
        settings().Dtra2 = 255; // colour-key display
        QDir().mkpath(programFile(QStringLiteral("BackPic")));
        writeBackPictures();
        server.route("/feed", TestHttpServer::Response::ok(rss(3)));
        setFeeds({QStringLiteral("/feed")});
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        seams::setCursorSource([this] { return cursor; });
        showFreshBar();
        endPassAndWait();
        TitleStrip& strip = *bar().picDraw;
        strip.setStripLeft(TitleX * 15 - strip.Label1[0].Left); // title 0 at x = TitleX
    }
    void TearDown() override
    {
        seams::setLinkOpener({});
        seams::setCursorSource({});
        ticker.unloadPopup();
        BarTest::TearDown();
    }
    // Every background picture number, drawn against magenta like the shipped .png set.
    void writeBackPictures()
    {
        QImage picture(567, 160, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        for (int y = 10; y < 150; ++y)
            for (int x = 10; x < 557; ++x)
                picture.setPixel(x, y, qRgb(230, 230, 210));
        for (int n = 0; n < 42; ++n) {
            picture.save(programFile(QStringLiteral("BackPic/BackPic %1.png").arg(n)));
            picture.save(programFile(QStringLiteral("BackPic/BackPic %1.jpg").arg(n)), "JPG", 100);
        }
    }
    QPoint titleCentre()
    {
        const StripLabel& title = bar().picDraw->Label1[0];
        return bar().geometry().topLeft() + QPoint(TitleX + title.Width / 30, (title.Top + title.Height / 2) / 15);
    }

    static constexpr int TitleX = 300;
    QPoint cursor;
    QStringList opened;
};

TEST_F(X11PopupTest, ColourKeyShapesThePopup)
{
    cursor = titleCentre();
    pointer().Label1_MouseMove(0);
    ticker.SummaryFade(bar()); // shown at once, in colour-key mode
    frmDescrip* popup = ticker.loadedPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect area = popup->geometry();
    const auto magentaOnScreen = [&] {
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        int count = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                count += screen.pixel(x, y) == qRgb(255, 0, 255);
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return magentaOnScreen() == 0; }, 10000)) << magentaOnScreen();
}

// Translucency needs a compositing manager; this test starts xcompmgr for itself.
TEST_F(X11PopupTest, TranslucentPopupBlendsUnderACompositor)
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    settings().Dtra2 = 128;
    cursor = titleCentre();
    pointer().Label1_MouseMove(0);
    ticker.SummaryFade(bar());
    frmDescrip* popup = ticker.loadedPopup();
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
