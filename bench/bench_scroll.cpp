// Figures of the scrolling bar on a real X display, one "name value" line each:
//   bench_scroll pacing:    how evenly the strip moves at speed 8: the 99th percentile of the
//                           deviation of each whole-pixel step, as painted, from the moment of the
//                           scroll tick that made it due;
//   bench_scroll paused PID: the CPU share of this process plus the X server PID while the pointer
//                           rests on a title, the strip stopped and the summary popup shown.
#include "BarHarness.h"
#include "BenchFeed.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "platform/Platform.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "support/TestHttpServer.h"
#include "ticker/BarPointer.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QElapsedTimer>
#include <cmath>

namespace {

constexpr int Items = 300;
constexpr int Speed = 8;
constexpr int TickMs = 10;
constexpr int PacingMs = 10000;
constexpr int PausedMs = 20000;

// Records, at each paint of the strip that shows a new whole-pixel offset (or each step the X server
// moved on screen at once), how far it came after the scroll tick that made the step due (ticks
// counted from the first recorded step).
class StepRecorder : public QObject {
public:
    explicit StepRecorder(TitleStrip& strip) : m_strip(strip)
    {
        strip.installEventFilter(this);
        connect(&strip, &TitleStrip::stepShown, this, &StepRecorder::record);
    }
    std::vector<double> deviationsMs() const
    {
        std::vector<double> d = m_lateMs;
        const double typical = median(d);
        for (double& x : d)
            x = std::abs(x - typical);
        return d;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            record();
        return false;
    }

private:
    void record()
    {
        const int offset = twipsToPixels(m_strip.stripLeft());
        if (offset == m_offset)
            return;
        m_offset = offset;
        if (!m_clock.isValid()) {
            m_clock.start();
            m_firstLeft = m_strip.stripLeft();
        }
        const double ticks = double(m_firstLeft - m_strip.stripLeft()) / Speed;
        m_lateMs.push_back(m_clock.nsecsElapsed() / 1e6 - ticks * TickMs);
    }

    TitleStrip& m_strip;
    QElapsedTimer m_clock;
    qint32 m_firstLeft = 0;
    int m_offset = 0;
    std::vector<double> m_lateMs;
};

void measurePacing(TickerBar& bar)
{
    runFor(1000);
    StepRecorder steps(stripOf(bar));
    runFor(PacingMs);
    print("pacing_p99_ms", percentile(steps.deviationsMs(), 0.99));
}

// Rests the pointer on the first title once it is well inside the bar.
void hoverFirstTitle(Ticker& ticker)
{
    const TickerBar& bar = *ticker.loadedBar();
    const TitleStrip& strip = stripOf(bar);
    const auto titleX = [&] { return twipsToPixels(strip.stripLeft() + strip.titles[0].left) - strip.x(); };
    QElapsedTimer waited;
    waited.start();
    while (titleX() > strip.width() / 2 && waited.elapsed() < 60000)
        runFor(50);
    const QPoint onTitle = bar.geometry().topLeft() + strip.pos() + QPoint(titleX() + 5, strip.height() / 2);
    seams::setCursorSource([onTitle] { return onTitle; });
    ticker.loadedPointer()->onTitleHovered(0);
    if (bar.scrollInterval() != 0)
        fail("resting on a title did not stop the strip");
}

void measurePaused(Ticker& ticker, int xServerPid)
{
    hoverFirstTitle(ticker);
    runFor(3000); // the popup fades in
    const SummaryPopup* popup = ticker.loadedPopup();
    if (!popup || !popup->isVisible())
        fail("the summary popup is not shown");
    QElapsedTimer clock;
    clock.start();
    const double before = cpuSeconds() + cpuSeconds(xServerPid);
    runFor(PausedMs);
    const double used = cpuSeconds() + cpuSeconds(xServerPid) - before;
    print("cpu_paused_percent", 100.0 * used / (clock.nsecsElapsed() / 1e9));
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    settings().scrollSpeed = Speed;

    TestHttpServer server;
    server.route("POST", "/feed", TestHttpServer::Response::ok({}));
    server.route("GET", "/feed", TestHttpServer::Response::ok(benchFeed(Items), "application/rss+xml"));
    Ticker ticker;
    TickerBar& bar = shownBar(ticker);
    useFeed(ticker, server.url(QStringLiteral("/feed")));
    endPassAndWait(bar, 10000, Items);

    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "pacing")
        measurePacing(bar);
    else if (mode == "paused" && argc > 2)
        measurePaused(ticker, QByteArray(argv[2]).toInt());
    else
        fail("usage: bench_scroll pacing | paused X_SERVER_PID");
    ticker.unloadBar();
    return 0;
}
