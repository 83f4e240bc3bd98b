/*
 * Tests the ticker bar's pointer handling through the PointerTest fixture, which builds on
 * BarTest. Each test either calls the pointer handler methods directly or sends Qt mouse events to
 * the strip, then checks the bar's geometry, its scroll timer, its panels and the ticker's shared
 * bar state. The fixture swaps in its own cursor field as the cursor source and collects opened
 * links in a list, so a test places the pointer by assigning cursor and reads clicks from opened.
 * Three served feeds with three, two and one titles are loaded before each test. Positions mix
 * pixels and twips at 15 twips per pixel.
 */
#include "core/FeedList.h"
#include "feeds/FeedReader.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "ticker/BarButton.h"
#include "ticker/GradientPanel.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "support/FullDisk.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

class PointerTest : public BarTest {
protected:
    // The base setup runs first, and the settings change before load(), so the loaded bar sees a
    // 40 px band docked at the bottom.
    void SetUp() override
    {
        BarTest::SetUp();
        settings().barHeight = 600; // 40 px, at the bottom of the offscreen screen
        settings().dockAtTop = false;
        // The lambda reads cursor on every call, so a later assignment to cursor moves the
        // reported pointer without installing the source again.
        seams::setCursorSource([this] { return cursor; });
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        // Feeds /a, /b and /c carry three, two and one titles; the paging and feed-stepping tests
        // count on /a coming first and /b next.
        server.route("/a", TestHttpServer::Response::ok(rss(3)));
        server.route("/b", TestHttpServer::Response::ok(rss(2)));
        server.route("/c", TestHttpServer::Response::ok(rss(1)));
        setFeeds({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")});
        load();
    }
    void TearDown() override
    {
        // Empties the seams whose lambdas capture this before the fixture goes away; the
        // click-through source is emptied too because some tests install one that captures a
        // local.
        seams::setCursorSource({});
        seams::setLinkOpener({});
        ticker.setClickThroughSource({});
        BarTest::TearDown();
    }
    // A point of the bar in pixels: x from its left, y from its top.
    void pointAt(int x, int y) { cursor = bar().geometry().topLeft() + QPoint(x, y); }
    // Brings title 0 into view at bar x = 200 px.
    void titleZeroInView()
    {
        TitleStrip& strip = BarTest::strip();
        // stripLeft is in twips, and 200 px is 3000 twips; if titles[0].left were 4500, stripLeft
        // becomes -1500 and title 0 starts at -1500 + 4500 = 3000.
        strip.setStripLeft(200 * 15 - strip.titles[0].left);
    }
    // isHidden reports the widget's own flag, so this works while the bar itself has not been
    // shown, where isVisible would be false.
    static bool shown(const QWidget* w) { return !w->isHidden(); }
    QWidget* control(const char* name) { return child<QWidget>(&bar(), name); }

    // Global screen coordinates, read through the cursor source installed in SetUp.
    QPoint cursor{0, 0};
    QStringList opened;
};

TEST_F(PointerTest, PauseSurvivesLeavingTheBarAndAFeedChange)
{
    pointer().onPauseClicked();
    EXPECT_TRUE(bar().isPaused());
    // A scroll interval of 0 stands for a stopped scroll timer; a running bar reports 10.
    EXPECT_EQ(bar().scrollInterval(), 0);

    // Moving away hides the control panel, while the play button stays the shown one of the
    // pause/play pair.
    cursor = QPoint(10, 10); // far above the bar
    pointer().onPointerTick();
    EXPECT_TRUE(control("controlPanel")->isHidden());
    EXPECT_TRUE(shown(control("playButton")));

    // Ending a pass moves to the next feed but must not restart the timer of a paused bar.
    scroller().endPass();
    EXPECT_EQ(bar().scrollInterval(), 0);

    pointAt(bar().width() - 5, 20); // over the control panel again
    pointer().showPanelsNearPointer();
    EXPECT_TRUE(shown(control("controlPanel")));
    EXPECT_TRUE(shown(control("playButton")));
    EXPECT_FALSE(shown(control("pauseButton")));

    pointer().onPlayClicked();
    EXPECT_FALSE(bar().isPaused());
    EXPECT_EQ(bar().scrollInterval(), 10);
}

TEST_F(PointerTest, NextPageOnAPausedBarEndsThePassAndStaysPaused)
{
    endPassAndWait(); // feed /a, three titles
    pointer().onPauseClicked();
    const qint16 next = ticker.barState().nextFeedIndex;
    // One page in twips is the screen width minus the feed-name panel; for example, an 800 px
    // screen (12000 twips) with a 100 px panel gives 12000 - 1500 = 10500.
    const qint32 page = screenWidthTwips() - control("feedNamePanel")->width() * 15;
    const qint32 before = strip().stripLeft();
    pointer().onNextPageClicked(); // a page, then one scroll tick run at once
    // Besides the page, one scroll tick of scrollSpeed twips is run at once, so both are
    // subtracted.
    EXPECT_EQ(strip().stripLeft(), before - page - settings().scrollSpeed);
    // Capped at 50 clicks, so a bar that never reaches the end of the feed fails the check below
    // instead of looping forever.
    for (int i = 0; i < 50 && ticker.barState().nextFeedIndex == next; ++i)
        pointer().onNextPageClicked();
    EXPECT_EQ(ticker.barState().nextFeedIndex, next + 1);
    EXPECT_EQ(settings().feedUrl, server.url(QStringLiteral("/b")).toString());
    EXPECT_EQ(bar().scrollInterval(), 0);
    EXPECT_TRUE(bar().isPaused());
}

TEST_F(PointerTest, PreviousPageOnlyOnceTheFirstTitleHasPassedTheLeftEdge)
{
    endPassAndWait();
    TitleStrip& strip = BarTest::strip();
    const qint32 first = strip.titles[0].left;
    // Title 0 has not yet passed the left edge here, so this click must leave the strip where it
    // is.
    pointer().onPreviousPageClicked();
    EXPECT_EQ(strip.titles[0].left, first);

    // Places title 0 100 twips left of the bar's left edge, which allows a previous page.
    strip.setStripLeft(-first - 100);
    const qint32 page = screenWidthTwips() - control("feedNamePanel")->width() * 15;
    // Titles, their shadows and their logos are snapshotted separately, because all three lists
    // must shift by the same page.
    std::vector<qint32> titles, shadows, logos;
    for (size_t i = 0; i < strip.titles.size(); ++i) {
        titles.push_back(strip.titles[i].left);
        shadows.push_back(strip.shadows[i].left);
        logos.push_back(strip.logos[i].left);
    }
    pointer().onPreviousPageClicked();
    for (size_t i = 0; i < strip.titles.size(); ++i) {
        EXPECT_EQ(strip.titles[i].left, titles[i] + page);
        EXPECT_EQ(strip.shadows[i].left, shadows[i] + page);
        EXPECT_EQ(strip.logos[i].left, logos[i] + page);
    }
}

TEST_F(PointerTest, FeedButtonsStepThroughThreeFeeds)
{
    struct Case {
        const char* what;
        int passes;          // passes run before the click: feed (passes - 1) is showing
        bool next;           // next or previous feed
        const char* loaded;  // the feed loaded afterwards, or nullptr when nothing happens
    };
    const Case cases[] = {
        {"next from the last wraps to the first", 3, true, "/a"},
        {"previous from the last", 3, false, "/b"},
        {"next from the first", 1, true, "/b"},
        {"previous from the first does nothing", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads again so that its pass count starts from a fresh load.
        load();
        for (int pass = 0; pass < c.passes; ++pass)
            scroller().endPass();
        const qint16 before = ticker.barState().nextFeedIndex;
        const qint32 lastLeft = strip().titles.back().left;
        c.next ? pointer().onNextFeedClicked() : pointer().onPreviousFeedClicked();
        // When nothing happens, an unchanged next-feed index and an unchanged last-title position
        // show that no feed was started.
        if (!c.loaded) {
            EXPECT_EQ(ticker.barState().nextFeedIndex, before);
            EXPECT_EQ(strip().titles.back().left, lastLeft);
            continue;
        }
        // One scroll tick runs before the feed URL is compared.
        scroller().onScrollTick();
        EXPECT_EQ(settings().feedUrl, server.url(QLatin1String(c.loaded)).toString());
    }
}

TEST_F(PointerTest, MiddleButtonScrollsEightTimesAsFastUntilReleased)
{
    settings().scrollSpeed = 4;
    // The three places a middle press can land must all speed up the strip the same way.
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"title", [this] { pointer().onTitlePressed(0, Qt::MiddleButton); }},
        {"logo", [this] { pointer().onLogoPressed(Qt::MiddleButton); }},
        {"strip", [this] { pointer().onStripPressed(Qt::MiddleButton); }},
    };
    for (const auto& [where, press] : presses) {
        SCOPED_TRACE(where);
        press();
        qint32 left = strip().stripLeft();
        scroller().onScrollTick();
        // 8 × scrollSpeed 4 = 32 twips per tick while the button is held.
        EXPECT_EQ(strip().stripLeft(), left - 32);
        pointer().onTitleOrLogoReleased();
        left = strip().stripLeft();
        scroller().onScrollTick();
        // After the release the step is back to scrollSpeed, 4 twips.
        EXPECT_EQ(strip().stripLeft(), left - 4);
    }
    EXPECT_TRUE(opened.isEmpty()); // the middle button opens nothing
}

// On a full disk (or in a folder that cannot be written) the wheel's speed holds for this run, and the
// user hears once that it was not saved.
TEST_F(PointerTest, AWheelSpeedThatCannotBeSavedIsSaidOnce)
{
    // A real config file is copied in so that its bytes can be compared after the failed saves.
    copyShippedFile(QStringLiteral("config.xml"));
    const QByteArray before = readFile(programFile(QStringLiteral("config.xml")));
    settings().scrollSpeed = 8;
    {
        // The full disk lasts only for this block.
        FullDisk fullDisk;
        ASSERT_TRUE(fullDisk.active());
        // Two wheel turns of 120 take the speed from 8 to 16.
        pointer().wheelTurned(120);
        pointer().wheelTurned(120);
    }
    EXPECT_EQ(settings().scrollSpeed, 16);
    // The file keeps its earlier bytes, so the new speed lives only in memory.
    EXPECT_EQ(readFile(programFile(QStringLiteral("config.xml"))), before);
    // Two failed saves produce exactly one message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("新的滚动速度在程序退出之前有效")))
        << messages[0].text.toStdString();
}

TEST_F(PointerTest, DragMovesTheBarOnlyVertically)
{
    const QRect start = bar().geometry();
    pointAt(100, 20);
    pointer().onStripPressed(Qt::LeftButton);
    // The pointer moves 300 px right and 200 px up, but only the vertical part may move the bar.
    cursor += QPoint(300, -200);
    pointer().onStripHovered();
    EXPECT_EQ(bar().geometry().topLeft(), start.topLeft() + QPoint(0, -200));
    // barTop is kept in twips: the new top in pixels times 15.
    EXPECT_EQ(bar().barTop(), (start.y() - 200) * 15);
    pointer().onStripReleased();
    // Once released, further moves must leave the bar where it is.
    cursor += QPoint(0, -50);
    pointer().onStripHovered();
    EXPECT_EQ(bar().geometry().y(), start.y() - 200);
}

// The moves and the release after a press go to the control that got the press, wherever the pointer
// goes; the cursor source sits 100 px above the events, so a drag step shows as a moved bar.
TEST_F(PointerTest, APressCapturesThePointerUntilTheRelease)
{
    using Kind = TitleStrip::Hit::Kind;
    settings().summaryOnHover = false;
    endPassAndWait();
    titleZeroInView();
    // Scans the strip every 2 px and returns the first point whose hit kind matches; if there is
    // none, it records a failure and returns the origin.
    const auto pointOn = [this](Kind kind) {
        for (int y = 0; y < strip().height(); y += 2) {
            for (int x = 0; x < strip().width(); x += 2) {
                if (strip().hitTest({x, y}).kind == kind)
                    return QPoint(x, y);
            }
        }
        ADD_FAILURE() << "nothing of this kind on the strip";
        return QPoint();
    };
    // Builds the event with both the strip-local position and its global equivalent, then delivers
    // it synchronously to the strip.
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, strip().mapToGlobal(at), button, held, {});
        QApplication::sendEvent(&strip(), &event);
    };
    struct Case {
        const char* what;
        Kind press, moveOver, releaseOver;
        Qt::MouseButton button;
        bool dragged, hovered;
    };
    // Only a left press on the bare strip drags; a press on a title keeps the title hovered even
    // while the pointer crosses the strip.
    const Case cases[] = {
        {"left on the strip, across a title", Kind::Strip, Kind::Title, Kind::Title, Qt::LeftButton, true, false},
        {"left on the strip, across a logo", Kind::Strip, Kind::Logo, Kind::Logo, Qt::LeftButton, true, false},
        {"middle on a title, across the strip", Kind::Title, Kind::Strip, Kind::Strip, Qt::MiddleButton, false, true},
        {"middle on a logo, across a title", Kind::Logo, Kind::Title, Kind::Title, Qt::MiddleButton, false, false},
        {"left on a title, across the strip", Kind::Title, Kind::Strip, Kind::Strip, Qt::LeftButton, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint pressAt = pointOn(c.press);
        cursor = strip().mapToGlobal(pressAt);
        const int top = bar().y();
        send(QEvent::MouseButtonPress, pressAt, c.button, c.button);
        // The cursor source moves 100 px up, while the event itself lands over another kind, so a
        // drag shows as a bar 100 px higher.
        cursor += QPoint(0, -100);
        send(QEvent::MouseMove, pointOn(c.moveOver), Qt::NoButton, c.button);
        EXPECT_EQ(bar().y(), c.dragged ? top - 100 : top);
        EXPECT_EQ(bar().isTitleHovered(), c.hovered);
        send(QEvent::MouseButtonRelease, pointOn(c.releaseOver), c.button, Qt::NoButton);
        EXPECT_FALSE(pointer().isDragging());
        // No release may leave fast scrolling on, including releases over a different control than
        // the pressed one.
        EXPECT_FALSE(ticker.barState().fastScroll);

        const int released = bar().y();
        cursor += QPoint(0, -50);
        send(QEvent::MouseMove, pointOn(c.releaseOver), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(bar().y(), released); // no button held: the bar stays
        // Puts the bar back, forgets the pointer and clears the hover so the next case starts from
        // the same state.
        bar().setBarTop(top * 15);
        pointer().onPointerLeft();
        bar().setTitleHovered(false);
    }
}

TEST_F(PointerTest, DoubleClickClosesOnStripAndLogoButNotOnATitle)
{
    endPassAndWait();
    titleZeroInView();
    const StripLabel& title = strip().titles[0];
    // In bar pixels: x is 200 plus half the title width (width / 15 / 2 = width / 30) and y is the
    // title's vertical middle; subtracting the strip's position turns that into strip coordinates.
    const QPoint onTitle = QPoint(200 + title.width / 30, (title.top + title.height / 2) / 15) - strip().pos();
    QTest::mouseDClick(&strip(), Qt::LeftButton, {}, onTitle);
    // A double click on a title must keep the bar loaded.
    ASSERT_NE(ticker.loadedBar(), nullptr);

    // A point near the strip's top-right corner lands off the titles, and a double click there
    // unloads the bar.
    QTest::mouseDClick(&strip(), Qt::LeftButton, {}, QPoint(strip().width() - 2, 2));
    EXPECT_EQ(ticker.loadedBar(), nullptr);
}

TEST_F(PointerTest, AnyButtonButTheMiddleOpensTheTitlesLink)
{
    endPassAndWait();
    // A right and a left press both open links, and the order of opened matches the order of the
    // presses.
    pointer().onTitlePressed(1, Qt::RightButton);
    pointer().onTitlePressed(2, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({QStringLiteral("http://link/1"), QStringLiteral("http://link/2")}));
}

// Resting on a message shows why it is shown where the bar shows summaries.
TEST_F(PointerTest, MessagesAndThePromptOpenNothingAndAMessageShowsWhy)
{
    settings().summaryOnHover = true;
    // /a answers 404, so the strip shows a message in place of titles.
    server.route("/a", TestHttpServer::Response::withStatus(404));
    endPassAndWait();
    ASSERT_EQ(strip().titles[0].caption, QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!"));
    // Pressing the message must open nothing; opened is checked empty at the end.
    pointer().onTitlePressed(0, Qt::LeftButton);
    pointAt(210, 20);
    pointer().onTitleHovered(0);
    ASSERT_NE(ticker.loadedPopup(), nullptr);
    // The popup's summary gives the HTTP status behind the message.
    EXPECT_EQ(child<QLabel>(ticker.loadedPopup(), "summary")->text(), QStringLiteral("服务器回答 HTTP 404"));
    ticker.unloadPopup();

    // With the prompt active, the next pass shows the prompt, which neither opens a link nor shows
    // a popup.
    state().CustomPromptActive = true;
    scroller().endPass();
    pointer().onTitlePressed(0, Qt::LeftButton);
    pointer().onTitleHovered(0);
    EXPECT_EQ(ticker.loadedPopup(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PointerTest, ClickThroughTakesThePointerOnlyNearThePanels)
{
    // A local flag read through the lambda, so each case can toggle the mode without installing a
    // new source.
    bool clickThrough = true;
    ticker.setClickThroughSource([&] { return clickThrough; });
    scroller().endPass(); // lays out the panels
    bar().show();
    ASSERT_NE(bar().windowHandle(), nullptr);
    // Click-through is observed through the Qt window flag that lets input pass to the windows
    // below.
    const auto passesThrough = [this] { return bar().windowHandle()->flags().testFlag(Qt::WindowTransparentForInput); };

    // pict1 is the right edge of the feed-name panel and pict2 is the left edge of the control
    // panel, both in bar pixels.
    const int pict1 = control("feedNamePanel")->width();
    const int pict2 = control("controlPanel")->x();
    struct Case {
        const char* what;
        QPoint point;
        bool through;
    };
    // Points 8 px inside a panel zone take the pointer; 5 px from the feed panel's edge, or on the
    // top edge, the pointer still passes through.
    const Case cases[] = {
        {"left zone", {pict1 - 8, 20}, false},
        {"middle", {bar().width() / 2, 20}, true},
        {"right zone", {pict2 + 8, 20}, false},
        {"near the feed panel's edge", {pict1 - 5, 20}, true},
        {"on the top edge", {pict1 - 8, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pointAt(c.point.x(), c.point.y());
        pointer().onPointerTick();
        EXPECT_EQ(passesThrough(), c.through);
    }
    // The last case left pass-through on; with the mode off, the tick must leave the flag as it
    // was.
    clickThrough = false;
    pointAt(bar().width() / 2, 20);
    pointer().onPointerTick();
    EXPECT_TRUE(passesThrough()); // the watcher leaves the mode alone when it is off
}

// The watcher sleeps only once the pointer is away and everything is tidied, and whatever can need
// tidying again wakes it.
TEST_F(PointerTest, TheWatcherSleepsWhileThePointerIsAwayAndWakesForAHover)
{
    endPassAndWait();
    titleZeroInView();
    // Moves the pointer far away and requires the watcher to be asleep before each wake-up is
    // tried.
    const auto sleepAway = [this] {
        cursor = QPoint(10, 10); // far above the bar
        pointer().onPointerTick();
        ASSERT_FALSE(pointer().isWatching());
    };
    struct Case {
        const char* what;
        std::function<void()> wake;
    };
    const Case cases[] = {
        {"the pointer enters the bar",
         [this] {
             QEvent enter(QEvent::Enter);
             QApplication::sendEvent(&bar(), &enter);
         }},
        {"a title is hovered",
         [this] {
             pointAt(210, 20);
             pointer().onTitleHovered(0);
         }},
        {"the control panel shows",
         [this] {
             pointAt(bar().width() - 5, 20);
             pointer().showPanelsNearPointer();
         }},
        {"the feed panel's buttons show",
         [this] {
             pointAt(5, 20);
             pointer().onLeftPanelHovered();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sleepAway();
        c.wake();
        EXPECT_TRUE(pointer().isWatching());
    }
    // A pointer that rests on the bar, even on its edges, keeps the watcher looking.
    for (const int y : {0, 20, bar().height()}) {
        pointAt(bar().width() / 2, y);
        pointer().onPointerTick();
        EXPECT_TRUE(pointer().isWatching()) << y;
    }
}

TEST_F(PointerTest, LeavingAHoveredTitleTidiesUpBeforeTheWatcherSleeps)
{
    // Pause on hover makes the hover stop the timer, so the tidy-up can be seen as the interval
    // returning to 10.
    settings().pauseOnHover = true;
    endPassAndWait();
    titleZeroInView();
    pointAt(210, 20);
    pointer().onTitleHovered(0);
    pointAt(bar().width() - 5, 20);
    pointer().showPanelsNearPointer();
    ASSERT_TRUE(bar().isTitleHovered());
    ASSERT_EQ(bar().scrollInterval(), 0);

    // One pixel below the band is enough for a single tick to undo the hover, the pause, the
    // summary and the panel.
    pointAt(210, bar().height() + 1); // just below the band
    pointer().onPointerTick();
    EXPECT_FALSE(bar().isTitleHovered());
    EXPECT_EQ(bar().scrollInterval(), 10);
    EXPECT_FALSE(ticker.barState().summaryActive);
    EXPECT_TRUE(control("controlPanel")->isHidden());
    EXPECT_FALSE(pointer().isWatching());
}

// Over the bar's middle in click-through mode the bar gets no pointer events, so the watcher never
// sleeps there, and checking the mode wakes a sleeping one.
TEST_F(PointerTest, ClickThroughKeepsTheWatcherLooking)
{
    bool clickThrough = false;
    ticker.setClickThroughSource([&] { return clickThrough; });
    scroller().endPass();
    bar().show();
    cursor = QPoint(10, 10);
    pointer().onPointerTick();
    ASSERT_FALSE(pointer().isWatching());

    // The source now reports the mode on, and setClickThrough is what makes the bar act on it.
    clickThrough = true; // the tray's entry is checked, then tells the bar
    ticker.setClickThrough(0);
    EXPECT_TRUE(pointer().isWatching());
    pointer().onPointerTick();
    EXPECT_TRUE(pointer().isWatching());
    // Over the middle in click-through mode, the watcher still keeps looking.
    pointAt(bar().width() / 2, 20);
    pointer().onPointerTick();
    EXPECT_TRUE(pointer().isWatching());
}

TEST_F(PointerTest, HoveringATitlePausesAndMovingOnResumes)
{
    settings().pauseOnHover = true;
    endPassAndWait();
    titleZeroInView();
    pointAt(210, 20);
    pointer().onTitleHovered(0);
    EXPECT_TRUE(bar().isTitleHovered());
    EXPECT_EQ(bar().scrollInterval(), 0);
    // Moving from the title to the bare strip resumes scrolling and starts fading the popup.
    pointer().onStripHovered();
    EXPECT_EQ(bar().scrollInterval(), 10);
    EXPECT_FALSE(ticker.barState().summaryActive);
    EXPECT_TRUE(bar().isPopupFading());
}

TEST_F(PointerTest, PanelButtonsAskForTheEditorAndTheSettings)
{
    int editor = 0;
    int dialog = 0;
    // server is the context object, so these connections are dropped when server is destroyed and
    // the lambdas never see dead locals.
    QObject::connect(&ticker, &Ticker::feedEditorRequested, &server, [&] { ++editor; });
    QObject::connect(&ticker, &Ticker::settingsRequested, &server, [&] { ++dialog; });
    pointer().onFeedEditorClicked();
    pointer().onSettingsClicked();
    EXPECT_EQ(editor, 1);
    EXPECT_EQ(dialog, 1);
    // click() goes through the buttons' own wiring, so each count must rise once more.
    child<BarButton>(&bar(), "feedEditorButton")->click(); // the user's press on the buttons themselves
    child<BarButton>(&bar(), "settingsButton")->click();
    EXPECT_EQ(editor, 2);
    EXPECT_EQ(dialog, 2);
}

// Each button of the two panels runs its own handler.
TEST_F(PointerTest, EachPanelButtonRunsItsOwnHandler)
{
    endPassAndWait(); // feed /a on the strip, /b next
    child<BarButton>(&bar(), "pauseButton")->click();
    EXPECT_TRUE(bar().isPaused());
    child<BarButton>(&bar(), "playButton")->click();
    EXPECT_FALSE(bar().isPaused());
    const qint32 left = strip().stripLeft();
    child<BarButton>(&bar(), "nextPageButton")->click();
    EXPECT_LT(strip().stripLeft(), left);
    // The previous-page button acts only after the first title has passed the left edge.
    strip().setStripLeft(-strip().titles[0].left - 100); // the first title has passed the left edge
    const qint32 first = strip().titles[0].left;
    child<BarButton>(&bar(), "previousPageButton")->click();
    EXPECT_GT(strip().titles[0].left, first);
    child<BarButton>(&bar(), "nextFeedButton")->click();
    scroller().onScrollTick();
    EXPECT_EQ(settings().feedUrl, server.url(QStringLiteral("/b")).toString());
    // Minimize unloads the bar, just as a double click off the titles does.
    child<BarButton>(&bar(), "minimizeButton")->click();
    EXPECT_EQ(ticker.loadedBar(), nullptr);
}

} // namespace
