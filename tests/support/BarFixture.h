#pragma once

#include "support/TestEnvironment.h"
#include "support/Controls.h"
#include "support/TestHttpServer.h"
#include "ticker/BarPointer.h"
#include "ticker/BarScreen.h"
#include "ticker/BarScroller.h"
#include "ticker/Ticker.h"

#include <QByteArray>

class TickerBar;
class TitleStrip;

// A loaded bar (offscreen) with the shipped settings, its pictures in the program folder and a local
// feed server. Ticks are driven by calling the handlers.
class BarTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the bar afresh with the current settings.
    TickerBar& load();
    TickerBar& bar();
    // Loads the bar afresh, shows it and waits until the window system shows it; its window.
    WId showFreshBar();
    // The loaded bar's strip of titles (loading the bar when needed).
    TitleStrip& strip();
    // The loaded bar's scrolling engine and pointer (loading the bar when needed).
    BarScroller& scroller();
    BarPointer& pointer();
    // Ends the current pass and waits until the fetched feed (every feed of one stream) is on the strip.
    void endPassAndWait();
    // Sets the active feeds to server paths.
    void setFeeds(const QStringList& paths);
    // Puts visible titles with these captions (and summaries "about CAPTION") on the strip and says so.
    void showTitles(const QStringList& captions);
    // Runs scroll ticks until a pass ends (or the limit is reached); returns the ticks run.
    int ticksUntilPassEnds(int limit = 100000);

    // An RSS 2.0 document with count items "Title i" / "http://link/i" / "Summary i".
    static QByteArray rss(int count);

    TestHttpServer server;
    // The owner of the bar under test: fresh for each test, so nothing the bar remembers leaks into the next.
    Ticker ticker;
};
