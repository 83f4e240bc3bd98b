// The bar from the keyboard: keys sent to the strip as the window system would once it has the keyboard.
#include "core/Seams.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/BarKeyboard.h"
#include "ticker/TitleStrip.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"

#include <QTest>

namespace {

// Each test starts with one feed, "/a", holding four items, whose pass has ended, so titles 0 to 3
// are already on the strip before any key is sent.
class KeyboardTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // Link opening is routed into `opened`, so Return records the URL instead of launching
        // anything.
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        settings().summaryOnHover = true;
        server.route("/a", TestHttpServer::Response::ok(rss(4)));
        setFeeds({QStringLiteral("/a")});
        endPassAndWait();
    }
    void TearDown() override
    {
        // The popup is unloaded before the link opener is reset and the base fixture tears down.
        ticker.unloadPopup();
        seams::setLinkOpener({});
        BarTest::TearDown();
    }

    void key(Qt::Key k) { QTest::keyClick(&strip(), k); }
    // Gives -1 when no title is framed, as after Escape or a new pass.
    int framed() { return strip().focusedTitle(); }
    BarKeyboard& keyboard() { return *ticker.loadedKeyboard(); }

    QStringList opened;
};

TEST_F(KeyboardTest, ArrowsFrameTitlesInViewAndTheStripStandsStill)
{
    // An interval of 10 means the strip is scrolling, and 0 means it stands still.
    ASSERT_EQ(bar().scrollInterval(), 10);
    keyboard().focusBar();
    EXPECT_EQ(framed(), 0);
    EXPECT_EQ(bar().scrollInterval(), 0);

    // With four titles, Right stops at 3 and Left stops at 0, so the repeated moves at either end
    // leave the frame where it is.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, // the last stays
        {Qt::Key_Left, 2},  {Qt::Key_Left, 1},  {Qt::Key_Left, 0},  {Qt::Key_Left, 0},  // the first stays
        {Qt::Key_Right, 1},
    };
    for (const auto& [k, expected] : moves) {
        key(k);
        EXPECT_EQ(framed(), expected);
        // Framing a title must scroll it fully inside the strip's rectangle.
        const QRect area = strip().titleArea(size_t(expected));
        EXPECT_TRUE(strip().rect().contains(area)) << expected; // brought into view
    }
    EXPECT_EQ(bar().scrollInterval(), 0);
    // The framed title's summary is in the popup.
    ASSERT_NE(ticker.loadedPopup(), nullptr);
    EXPECT_EQ(ticker.loadedPopup()->summaryTitle(), QStringLiteral("1"));
    EXPECT_TRUE(ticker.barState().summaryActive);
}

TEST_F(KeyboardTest, EnterOpensTheFramedTitleSpacePausesAndPlaysEscapeLetsGo)
{
    keyboard().focusBar();
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/1")});

    // The first Space after framing only resumes the scroll the frame had stopped; only the Space
    // after that pauses.
    key(Qt::Key_Space); // the strip stood still for the frame: it moves again
    EXPECT_EQ(bar().scrollInterval(), 10);
    EXPECT_FALSE(bar().isPaused());
    key(Qt::Key_Space);
    EXPECT_TRUE(bar().isPaused());
    key(Qt::Key_Space);
    EXPECT_FALSE(bar().isPaused());
    key(Qt::Key_Space);
    ASSERT_TRUE(bar().isPaused());

    // Escape drops the frame and the summary, but the user's own pause still holds the strip; the
    // next Space releases it.
    key(Qt::Key_Escape);
    EXPECT_EQ(framed(), -1);
    EXPECT_FALSE(ticker.barState().summaryActive);
    EXPECT_EQ(bar().scrollInterval(), 0); // still paused by the user
    key(Qt::Key_Space);
    EXPECT_EQ(bar().scrollInterval(), 10);
}

TEST_F(KeyboardTest, ANewPassLetsGoOfTheFramedTitleAndTheArrowsFrameItsFirst)
{
    keyboard().focusBar();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(framed(), 2);
    // The next pass has two items, and the frame on title 2 does not carry over to it.
    server.route("/a", TestHttpServer::Response::ok(rss(2)));
    endPassAndWait();
    EXPECT_EQ(framed(), -1);
    EXPECT_EQ(bar().scrollInterval(), 10);
    key(Qt::Key_Right);
    EXPECT_EQ(framed(), 0);
}

} // namespace
