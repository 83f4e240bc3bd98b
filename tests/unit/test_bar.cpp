/*
 * Tests of the ticker bar over the BarTest fixture: first how load places, sizes, fades and paints
 * the bar, then how fetched feeds are laid out as titles, shadows and logos on the strip. Each
 * test edits the settings record, then calls load() or setFeeds() and endPassAndWait(), which runs
 * a pass against the local test server, and reads back the bar, strip, scroller and
 * ticker.barState(). Strip positions and widths are in twips, 15 per pixel here, and title widths
 * are the title font's pixel advance times TwipsPerPixel. Fading is driven by calling
 * onBarFadeTick by hand, and scrolling by ticksUntilPassEnds.
 */
#include "feeds/FeedReader.h"
#include "ticker/TickerBar.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/PassLoader.h"
#include "ticker/TitleMeasurement.h"
#include "ticker/TitleStrip.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <optional>

namespace {

using BarLoadTest = BarTest;

TEST_F(BarLoadTest, DocksAtTheTopOrAboveTheBottomEdge)
{
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // barHeight is in twips: 600 at 15 per pixel gives the 40-pixel bar height checked below.
    settings().barHeight = 600;
    settings().dockAtTop = true;
    EXPECT_EQ(load().barTop(), 0);
    EXPECT_EQ(bar().y(), 0);
    EXPECT_EQ(bar().height(), 40);

    settings().dockAtTop = false;
    // Docked at the bottom, the top is the screen height in twips less the bar height; a 768-pixel
    // screen gives 11520 - 600 = 10920 twips, and y = 768 - 40 = 728 pixels.
    EXPECT_EQ(load().barTop(), screenHeight * 15 - 600); // no panel on the offscreen screen
    EXPECT_EQ(bar().y(), screenHeight - 40);
    EXPECT_EQ(bar().width(), QGuiApplication::primaryScreen()->geometry().width());
}

TEST_F(BarLoadTest, OpacityAndFadeByTheFadeSetting)
{
    settings().barFades = false;
    // barOpacity runs 0 to 255 and becomes windowOpacity / 255; 200 gives about 0.784.
    settings().barOpacity = 200;
    load();
    EXPECT_FALSE(bar().isFading());
    EXPECT_NEAR(bar().windowOpacity(), 200 / 255.0, 0.01);

    settings().barFades = true;
    load();
    EXPECT_TRUE(bar().isFading());
    EXPECT_TRUE(ticker.tickerShown());
    // With fades on, the bar counts as shown at once but starts fully transparent.
    EXPECT_EQ(bar().windowOpacity(), 0.0);
}

TEST_F(BarLoadTest, FadesInByTensToFullOpacity)
{
    settings().barFades = true;
    settings().barOpacity = 255;
    load();
    // Each tick raises tickerAlpha by 10: 25 ticks give 250 and the fade goes on; the 26th is
    // capped at 255 and ends it.
    for (int tick = 1; tick <= 25; ++tick)
        ticker.onBarFadeTick(bar());
    EXPECT_EQ(ticker.barState().tickerAlpha, 250);
    EXPECT_TRUE(bar().isFading());
    ticker.onBarFadeTick(bar());
    EXPECT_EQ(ticker.barState().tickerAlpha, 255);
    EXPECT_FALSE(bar().isFading());
    EXPECT_FALSE(ticker.barState().tickerFadedOut);
    EXPECT_NEAR(bar().windowOpacity(), 1.0, 0.001);
}

TEST_F(BarLoadTest, CloseWithFadesFadesOutFirst)
{
    settings().barFades = true;
    settings().barOpacity = 255;
    load();
    // Starting the fade-out at 30 keeps it short: ticks take it to 20, 10, then 0, when the bar
    // unloads.
    ticker.barState().tickerAlpha = 30;
    ticker.barState().tickerFadedOut = false;
    state().CustomPromptActive = true;
    // With fades on, a close becomes a fade-out: the bar stays loaded and is marked hidden, while
    // the custom prompt ends at once.
    ticker.unloadBar();
    ASSERT_NE(ticker.loadedBar(), nullptr); // the close became a fade-out
    EXPECT_FALSE(ticker.tickerShown());
    EXPECT_FALSE(state().CustomPromptActive);
    ticker.unloadBar(); // a second close during the fade-out is again refused
    ASSERT_NE(ticker.loadedBar(), nullptr);
    ticker.onBarFadeTick(bar());
    ticker.onBarFadeTick(bar());
    EXPECT_EQ(ticker.barState().tickerAlpha, 10);
    ticker.onBarFadeTick(bar());
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(ticker.barState().tickerFadedOut);
    EXPECT_EQ(ticker.barState().tickerAlpha, 0);
}

TEST_F(BarLoadTest, CloseWithoutFadesEndsThePromptAtOnce)
{
    load();
    state().CustomPromptActive = true;
    ticker.unloadBar();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
    EXPECT_FALSE(state().CustomPromptActive);
}

TEST_F(BarLoadTest, MissingLogoFallsBackToTheDefault)
{
    settings().showLogo = true;
    // A logo file that does not exist still leaves a non-null logo on the strip; only showLogo off
    // leaves it null.
    settings().logoPicture = programFile(QStringLiteral("logo/missing.gif"));
    load();
    EXPECT_FALSE(strip().logo().isNull());
    settings().showLogo = false;
    load();
    EXPECT_TRUE(strip().logo().isNull());
}

TEST_F(BarLoadTest, ReloadKeepsThePainterAndItsColours)
{
    load();
    const GradientPainter* painter = ticker.barState().barPainter.get();
    BarColours preview = BarColours::fromSettings();
    preview.gradient1 = 0x123456;
    // The preview is set after the first load, so the kept painter can only show 0x123456 if
    // reload applies the preview to it.
    ticker.barState().preview = preview; // a scheme tried in the settings dialog
    load();
    EXPECT_EQ(ticker.barState().barPainter.get(), painter);
    EXPECT_EQ(painter->startColor(), 0x123456);
}

TEST_F(BarLoadTest, BackgroundIsTheGradient)
{
    settings().barGradientStart = 0x0000FF; // red at the bottom
    settings().barGradientEnd = 0xFF0000; // blue at the top
    // Load keeps an existing painter, as the test above shows, so it is dropped here to make load
    // build one from these gradient settings.
    ticker.barState().barPainter.reset();
    load();
    const QImage shown = strip().grab().toImage();
    const QColor bottom = shown.pixelColor(shown.width() / 2, shown.height() - 1);
    const QColor top = shown.pixelColor(shown.width() / 2, 0);
    EXPECT_GT(bottom.red(), 200);
    EXPECT_GT(top.blue(), 200);
}

// --- fetching and layout ---

class FetchTest : public BarTest {
protected:
    // Shadows are offset by shadowDepth, 30 twips, which the layout checks below rely on.
    void SetUp() override
    {
        BarTest::SetUp();
        settings().shadowDepth = 30;
        load();
    }
    const std::vector<StripLabel>& titles() { return strip().titles; }
};

TEST_F(FetchTest, LaysOutItemsByThePlacementRules)
{
    server.route("/feed", TestHttpServer::Response::ok(rss(3)));
    setFeeds({QStringLiteral("/feed")});
    // Pins the fixture's random value so the layout, including the first title's left edge, is the
    // same on every run.
    random = 0.99;
    endPassAndWait();

    const qint32 screen = screenWidthTwips();
    const auto& t = titles();
    const auto& s = strip().shadows;
    const auto& logos = strip().logos;
    ASSERT_EQ(t.size(), 3u);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(t[0].left, screen + 7365);
    // The expected strip width is two screen widths plus, for each title, its width and two more
    // screen widths; a 1000-twip screen with titles of 300, 400 and 500 gives 2000 + 2300 + 2400 +
    // 2500 = 9200.
    qint32 width = 2 * screen;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // Each later title starts 6000 twips after the previous title's right edge.
            EXPECT_EQ(t[i].left, t[i - 1].left + t[i - 1].width + 6000);
        }
        EXPECT_EQ(t[i].caption, QStringLiteral("Title %1").arg(i));
        EXPECT_EQ(t[i].summary, QStringLiteral("Summary %1").arg(i));
        EXPECT_EQ(t[i].top, settings().titleTop);
        EXPECT_TRUE(t[i].visible);
        EXPECT_GT(t[i].width, 0);
        // A shadow is its title moved 30 twips right and down; its top follows the first title's
        // top.
        EXPECT_EQ(s[i].left, t[i].left + 30);
        EXPECT_EQ(s[i].top, t[0].top + 30);
        EXPECT_EQ(s[i].caption, t[i].caption);
        // Each title's logo sits 2000 twips before it.
        EXPECT_EQ(logos[i].left, t[i].left - 2000);
        EXPECT_EQ(ticker.barState().itemLinks[i], QStringLiteral("http://link/%1").arg(i));
        EXPECT_EQ(ticker.barState().itemPictureNumbers[i], 41);
        width += t[i].width + 2 * screen;
    }
    EXPECT_EQ(strip().stripWidth(), width);
    EXPECT_EQ(scroller().stripContent(), BarScroller::StripContent::Items);
}

// Titles are measured on a worker thread; the widths must be those of the strip's own font, and a
// font changed while they were measured must not leave the old widths behind.
TEST_F(FetchTest, TitlesHaveTheWidthOfTheirTextInTheTitleFont)
{
    // Plain, CJK and mixed titles, the last with kerning pairs and ligature letters, so a width
    // taken from another font or per character would differ.
    const QByteArray feed = "<rss version=\"2.0\"><channel><title>c</title>"
                            "<item><title>Plain title</title></item>"
                            "<item><title>\u4e2d\u6587\u6807\u9898</title></item>" // CJK
                            "<item><title>Mixed \u4e2d\u6587 and AVAVA fi ffl</title></item>"
                            "</channel></rss>";
    server.route("/feed", TestHttpServer::Response::ok(feed));
    setFeeds({QStringLiteral("/feed")});
    QFont bold(QStringLiteral("Sans"), 20, QFont::Bold);
    QFont styled(QStringLiteral("Serif"), 11);
    styled.setItalic(true);
    styled.setUnderline(true);
    styled.setStrikeOut(true);
    QFont pixels(QStringLiteral("Monospace"));
    pixels.setPixelSize(30);
    struct Case {
        const char* name;
        QFont font;
        std::optional<QFont> changedWhileMeasured;
    };
    // The last case starts measuring in bold and switches to the pixel-size font mid-measure; the
    // widths must then be the pixel-size font's.
    for (const Case& c :
         {Case{"the bar's own", strip().titleFont(), {}}, Case{"bold", bold, {}}, Case{"styled", styled, {}},
          Case{"pixel size", pixels, {}}, Case{"changed while measured", bold, pixels}}) {
        SCOPED_TRACE(c.name);
        strip().setTitleFont(c.font, Qt::white, Qt::black);
        std::optional<QMetaObject::Connection> change;
        // Connected after the bar's own receiver, so called after it has started the measuring; and
        // called directly, so before the measured widths, which only the event loop delivers, come back.
        if (c.changedWhileMeasured) {
            change = QObject::connect(bar().findChild<FeedReader*>(), &FeedReader::finished, &server, [&] {
                EXPECT_TRUE(bar().findChild<TitleMeasurement*>()->isRunning());
                strip().setTitleFont(*c.changedWhileMeasured, Qt::white, Qt::black);
            });
        }
        endPassAndWait();
        if (change)
            QObject::disconnect(*change);
        // The font set last is the one the widths must match.
        const QFontMetrics metrics(c.changedWhileMeasured.value_or(c.font));
        ASSERT_EQ(titles().size(), 3u);
        for (const StripLabel& title : titles())
            EXPECT_EQ(title.width, metrics.horizontalAdvance(title.caption) * TwipsPerPixel)
                << title.caption.toStdString();
    }
}

// Many titles (one stream of several feeds) are measured in parts on the worker threads, and their
// widths come back in the titles' order.
TEST_F(FetchTest, ManyTitlesAreMeasuredInPartsInTheirOrder)
{
    // SplitFrom plus 51 titles, enough for the measuring to be split into parts.
    const int count = int(TitleMeasurement::SplitFrom) + 51;
    QByteArray items;
    for (int i = 0; i < count; ++i)
        items += "<item><title>" + QByteArray(i % 40 + 1, 'W') + ' ' + QByteArray::number(i) + "</title></item>";
    server.route("/many", TestHttpServer::Response::ok("<rss version=\"2.0\"><channel><title>c</title>" + items + "</channel></rss>"));
    setFeeds({QStringLiteral("/many")});
    endPassAndWait();
    const QFontMetrics metrics(strip().titleFont());
    ASSERT_EQ(titles().size(), size_t(count));
    for (const StripLabel& title : titles())
        ASSERT_EQ(title.width, metrics.horizontalAdvance(title.caption) * TwipsPerPixel) << title.caption.toStdString();
}

// A title of any length reaches the strip cut with an ellipsis, at the end of a whole character, and
// is measured as cut; one of the longest length stays whole.
TEST_F(FetchTest, EndlessTitlesAreCutWithAnEllipsis)
{
    const QString longest(MaxBarTitleLength, QLatin1Char('L'));
    // The first MaxBarTitleLength - 1 characters are plain letters, so the cut must land just
    // before the first emoji (two UTF-16 units) or accented letter (two code points), never inside
    // one.
    const QString endless =
        QString(MaxBarTitleLength - 1, QLatin1Char('E')) + QStringLiteral("\U0001F600").repeated(200000);
    const QString accented =
        QString(MaxBarTitleLength - 1, QLatin1Char('A')) + QStringLiteral("e\u0301").repeated(1000);
    QByteArray items;
    for (const QString& title : {longest, endless, accented})
        items += "<item><title>" + title.toUtf8() + "</title></item>";
    server.route(
        "/long",
        TestHttpServer::Response::ok("<rss version=\"2.0\"><channel><title>c</title>" + items + "</channel></rss>"));
    setFeeds({QStringLiteral("/long")});
    endPassAndWait();

    const QString ellipsis(QChar(0x2026));
    const QString expected[] = {longest, endless.left(MaxBarTitleLength - 1) + ellipsis,
                                accented.left(MaxBarTitleLength - 1) + ellipsis};
    const QFontMetrics metrics(strip().titleFont());
    ASSERT_EQ(titles().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(titles()[i].caption, expected[i]);
        // The width is measured on the cut caption, ellipsis included.
        EXPECT_EQ(titles()[i].width, metrics.horizontalAdvance(expected[i]) * TwipsPerPixel);
    }
}

TEST_F(FetchTest, MessagesAreTheOnlyTitle)
{
    struct Case {
        TestHttpServer::Response response;
        QStringView message;
        QString reason; // what the popup shows on the message
    };
    // An HTTP 404 and an HTML page each replace the items with one message title whose summary
    // gives the reason.
    const Case cases[] = {
        {TestHttpServer::Response::withStatus(404), u"未检测到新闻地址,请检查网络连接是否正常!", QStringLiteral("服务器回答 HTTP 404")},
        {TestHttpServer::Response::ok("<html><body>not a feed</body></html>", "text/html"),
         u"该频道内容为空!请更换新闻地址!", QStringLiteral("这不是 RSS 或 Atom 新闻源")},
    };
    for (const auto& [response, message, reason] : cases) {
        server.route("/feed", response);
        setFeeds({QStringLiteral("/feed")});
        endPassAndWait();
        ASSERT_EQ(titles().size(), 1u);
        EXPECT_EQ(titles()[0].caption, message.toString());
        EXPECT_EQ(strip().shadows[0].caption, message.toString());
        EXPECT_EQ(titles()[0].summary, reason);
        // For a message, the strip is two screen widths plus twice the message's width.
        EXPECT_EQ(strip().stripWidth(), 2 * screenWidthTwips() + 2 * titles()[0].width);
        EXPECT_EQ(scroller().stripContent(), BarScroller::StripContent::Message);
    }
}

TEST_F(FetchTest, LinksAndPicturesOnlyForTheFirst256)
{
    // Filled with "old" first, so a link that a fetch does not set would show as stale.
    ticker.barState().itemLinks.fill(QStringLiteral("old"));
    server.route("/feed", TestHttpServer::Response::ok(rss(300)));
    setFeeds({QStringLiteral("/feed")});
    endPassAndWait();
    ASSERT_EQ(titles().size(), 300u);
    EXPECT_EQ(titles()[299].caption, QStringLiteral("Title 299"));
    // Index 255 is the last of the first 256 items, and it gets its fetched link.
    EXPECT_EQ(ticker.barState().itemLinks[255], QStringLiteral("http://link/255"));
    EXPECT_EQ(strip().logos.size(), 300u);
}

TEST_F(FetchTest, ReplyAfterTheBarWasUnloadedDoesNothing)
{
    server.route("/feed", TestHttpServer::Response::ok(rss(3)));
    setFeeds({QStringLiteral("/feed")});
    // Waiting for the request puts the unload between the request and its reply.
    QSignalSpy received(&server, &TestHttpServer::requestReceived);
    scroller().endPass();
    ASSERT_TRUE(received.wait(5000));
    ticker.unloadBar();
    // Deletes the unloaded bar now, then spins the event loop so the late reply arrives with no
    // bar to lay it out on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
}

// A feed slower than a pass: the pass waits for it instead of giving it up, and its first title
// enters from the usual lead beyond the right edge, however far the strip moved meanwhile.
TEST_F(FetchTest, APassWaitsForASlowFeed)
{
    settings().scrollSpeed = 2000; // a pass in a few ticks
    server.route("/slow", TestHttpServer::Response::ok(rss(2)).dripped(64, 30));
    setFeeds({QStringLiteral("/slow"), QStringLiteral("/slow")}); // two, so that every pass moves the feed index on
    load();
    QSignalSpy laidOut(&scroller(), &BarScroller::stripLaidOut);
    scroller().endPass();
    // Reaching the limit of 500 ticks shows that no pass ended while the fetch was in flight.
    EXPECT_EQ(ticksUntilPassEnds(500), 500); // the fetch is still in flight: no new pass
    ASSERT_TRUE(laidOut.wait(10000));
    const StripLabel& first = strip().titles[0];
    EXPECT_EQ(first.caption, QStringLiteral("Title 0"));
    // The first title enters at the screen width plus FirstTitleLead, whatever the strip's offset.
    EXPECT_EQ(strip().stripLeft() + first.left, screenWidthTwips() + FirstTitleLead);
    EXPECT_LT(ticksUntilPassEnds(), 500); // the items scroll through and the next pass follows
    // Exactly one layout, so the delayed feed was laid out once and not replaced by another pass
    // meanwhile.
    EXPECT_EQ(laidOut.count(), 1);
}

TEST_F(FetchTest, PausedBarStaysPausedWhenTheFeedArrives)
{
    server.route("/feed", TestHttpServer::Response::ok(rss(2)));
    setFeeds({QStringLiteral("/feed")});
    bar().pause();
    endPassAndWait();
    // A paused bar has a scroll interval of 0 even after the feed arrives; play restores the 10 ms
    // tick.
    EXPECT_EQ(bar().scrollInterval(), 0);
    bar().play();
    endPassAndWait();
    EXPECT_EQ(bar().scrollInterval(), 10);
}

} // namespace
