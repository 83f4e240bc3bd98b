/*
 * Test fixture for the ticker bar. SetUp copies the shipped config and logo into the program
 * folder and loads the settings. The helpers load, show and reach into a bar through the fixture's
 * Ticker. Bars are unloaded with fades off and deferred deletes flushed, so a fresh bar never
 * meets an old one. Feeds point at the fixture's server, and rss builds plain RSS bodies for it.
 */
#include "support/BarFixture.h"

#include "core/FeedList.h"
#include "ticker/TickerBar.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

void BarTest::SetUp()
{
    ProgramTest::SetUp();
    copyShippedFile(QStringLiteral("config.xml"));
    copyShippedFile(QStringLiteral("logo/VOXA-NEWS.gif"));
    ASSERT_TRUE(LoadSettings(programFile(QStringLiteral("config.xml"))));
    settings().barFades = false; // most tests want the bar at once; fade tests switch it on
    state().DefaultGradientAngle = 90.0f;
}

void BarTest::TearDown()
{
    // Fades off and the faded-out flag set, so unloading does not wait on a fade.
    settings().barFades = false;
    ticker.barState().tickerFadedOut = true;
    ticker.unloadBar();
    // Flushes deleteLater so the old bar is gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramTest::TearDown();
}

// An existing bar is unloaded without a fade, and the test's fade setting is then restored for the
// new bar.
TickerBar& BarTest::load()
{
    if (ticker.loadedBar()) {
        const bool fades = settings().barFades;
        settings().barFades = false;
        ticker.unloadBar();
        settings().barFades = fades;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ticker.loadBar();
}

TickerBar& BarTest::bar() { return ticker.loadedBar() ? *ticker.loadedBar() : load(); }

WId BarTest::showFreshBar()
{
    load();
    ticker.showBar();
    // Waits up to ten seconds for the window to appear on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar(), 10000));
    return bar().winId();
}

TitleStrip& BarTest::strip() { return *child<TitleStrip>(&bar(), "titleStrip"); }

BarScroller& BarTest::scroller() { return bar().scroller(); }

BarPointer& BarTest::pointer()
{
    bar();
    return *ticker.loadedPointer();
}

void BarTest::endPassAndWait()
{
    // The spy exists before endPass, so an immediate stripLaidOut is not missed.
    QSignalSpy laidOut(&scroller(), &BarScroller::stripLaidOut);
    scroller().endPass();
    ASSERT_TRUE(laidOut.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scroller().isLoading(); }, 10000)); // the rest of one stream
}

void BarTest::setFeeds(const QStringList& paths)
{
    FeedLists lists{{}, {}, {}, {}, {}};
    for (const QString& path : paths) {
        lists.FeedUrls << server.url(path).toString();
        lists.FeedNames << QStringLiteral("Feed ") + path;
        lists.FeedParents << QStringLiteral("Group");
    }
    feedLists() = lists;
}

void BarTest::showTitles(const QStringList& captions)
{
    TitleStrip& strip = BarTest::strip();
    // Keeps at least one title: an empty list leaves a single invisible, empty title.
    strip.titles.resize(size_t(std::max<qsizetype>(1, captions.size())));
    for (size_t i = 0; i < strip.titles.size(); ++i) {
        strip.titles[i].visible = int(i) < captions.size();
        strip.titles[i].caption = captions.value(qsizetype(i));
        strip.titles[i].summary = QStringLiteral("about ") + captions.value(qsizetype(i));
    }
    strip.contentChanged();
}

int BarTest::ticksUntilPassEnds(int limit)
{
    const qint16 before = ticker.barState().nextFeedIndex;
    int ticks = 0;
    // Stops when the pass moves to the next feed, the bar unloads, or limit ticks pass; a result
    // equal to limit means the pass did not end.
    while (ticks < limit && ticker.loadedBar() && ticker.barState().nextFeedIndex == before) {
        scroller().onScrollTick();
        ++ticks;
    }
    return ticks;
}

QByteArray BarTest::rss(int count)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        items += "<item><title>Title " + n + "</title><link>http://link/" + n + "</link><description>Summary " + n
            + "</description></item>";
    }
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>c</title>" + items + "</channel></rss>";
}
