// Figures of the bar on a real X display, one "name value" line each:
//   bench_bar timing: parse and fetch-to-layout time of a 300-item feed, the same for one stream of 10
//                     such feeds (to its first titles) and its ratio to the single feed, the longest
//                     gap between scroll ticks while the stream loads, while that feed drips in over
//                     10 s, and over as long with nothing loading (medians of three runs);
//   bench_bar memory: peak resident memory once the bar has scrolled the first screen of that feed;
//   bench_bar bare:   the same tick gaps and peak memory of a bare Qt window, the floor under both.
// The two run as separate processes so that the memory peak is the bar's, not the timing loops'.
#include "BarHarness.h"
#include "BenchFeed.h"
#include "core/FeedList.h"
#include "feeds/FeedReader.h"
#include "ticker/BarScreen.h"
#include "ticker/TickerBar.h"
#include "platform/Platform.h"
#include "core/Settings.h"
#include "support/TestHttpServer.h"
#include "ticker/BarScroller.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {

constexpr int Items = 300;
constexpr int StreamFeeds = 10;
constexpr int Runs = 9;
constexpr int DripMs = 10000;
constexpr int DripIntervalMs = 100;
constexpr int GapRuns = 3;

void timeParse(const QByteArray& feed)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const FeedResult result = FeedReader::parse(feed);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        if (result.items.size() != size_t(Items))
            fail("the benchmark feed did not parse");
    }
    print("parse_300_items_ms", median(ms));
}

// The median time from the end of a pass until the first fetched titles are on the strip; the first
// step follows at the next tick.
double timeEndPassToLayout(TickerBar& bar, int timeoutMs, int items)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i)
        ms.push_back(endPassAndWait(bar, timeoutMs, items));
    return median(ms);
}

double timeFetchAndLayout(Ticker& ticker, TestHttpServer& server)
{
    useFeed(ticker, server.url(QStringLiteral("/feed")));
    const double ms = timeEndPassToLayout(*ticker.loadedBar(), 10000, Items);
    print("fetch_and_layout_300_items_ms", ms);
    return ms;
}

// All checked feeds in one stream: 10 feeds of 300 items, fetched three at a time, merged newest first
// and measured on worker threads.
void useStream(TestHttpServer& server, const QByteArray& feed)
{
    FeedLists feeds{{}, {}, {}, {}, {}};
    for (int i = 0; i < StreamFeeds; ++i) {
        const QByteArray path = "/stream" + QByteArray::number(i);
        server.route("POST", path, TestHttpServer::Response::ok({}));
        server.route("GET", path, TestHttpServer::Response::ok(feed, "application/rss+xml"));
        feeds.FeedUrls << server.url(QString::fromLatin1(path)).toString();
        feeds.FeedNames << QStringLiteral("Bench %1").arg(i);
        feeds.FeedParents << QStringLiteral("Bench");
    }
    feedLists() = feeds;
    settings().oneStream = true;
}

// From the end of a pass to the stream's first titles on the strip (the feeds fetched first; the others
// follow while it scrolls). Target: under three times the single feed.
void timeStream(Ticker& ticker, double singleFeedMs)
{
    const double ms = timeEndPassToLayout(*ticker.loadedBar(), 60000, Items * StreamFeeds);
    print("stream_10x300_items_fetch_and_layout_ms", ms);
    print("stream_over_single_feed_ratio", ms / singleFeedMs);
}

// Records the longest gap between two ticks of a 10 ms probe timer, which stands for a scroll timer
// that ticks every 10 ms (the scroll timer itself sleeps through ticks that move no pixel), and apart
// from it the gap that spans the moment the fetched feed lands on the strip.
class TickGaps {
public:
    TickGaps()
    {
        m_probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_probe, &QTimer::timeout, [this] { onTick(); });
        m_probe.start(10);
    }
    void watchLayout(TickerBar& bar)
    {
        QObject::connect(&bar.scroller(), &BarScroller::stripLaidOut, &bar, [this] { m_laidOut = true; });
    }
    void restart() { m_longestNs = 0, m_atLayoutNs = 0, m_laidOut = false, m_last.invalidate(); }
    double longestMs() const { return std::max(m_longestNs, m_atLayoutNs) / 1e6; }
    double longestBeforeLayoutMs() const { return m_longestNs / 1e6; }
    double atLayoutMs() const { return m_atLayoutNs / 1e6; }

private:
    void onTick()
    {
        if (m_last.isValid()) {
            const qint64 gap = m_last.nsecsElapsed();
            if (m_laidOut && m_atLayoutNs == 0)
                m_atLayoutNs = gap;
            else
                m_longestNs = std::max(m_longestNs, gap);
        }
        m_last.start();
    }
    QTimer m_probe;
    QElapsedTimer m_last;
    qint64 m_longestNs = 0;
    qint64 m_atLayoutNs = 0;
    bool m_laidOut = false;
};

// Prints the median of the runs as name, and the runs as name_runs.
void printRuns(const char* name, const std::vector<double>& runs)
{
    std::printf("%s_runs", name);
    for (const double value : runs)
        std::printf(" %.1f", value);
    std::printf("\n");
    print(name, median(runs));
}

// The longest tick gap while the stream loads and its later parts merge into the moving strip, and
// a second after.
void measureStreamTickGaps(Ticker& ticker)
{
    TickerBar& bar = *ticker.loadedBar();
    TickGaps gaps;
    std::vector<double> longest;
    for (int run = 0; run < GapRuns; ++run) {
        gaps.restart();
        endPassAndWait(bar, 60000, Items * StreamFeeds);
        runFor(1000);
        longest.push_back(gaps.longestMs());
    }
    printRuns("tick_gap_max_during_stream_ms", longest);
}

// Each row is the median of GapRuns runs, as the CPU rows are: the longest of a thousand gaps is one
// sample of the machine's timer jitter as much as of the bar.
void measureTickGaps(Ticker& ticker, TestHttpServer& server, const QByteArray& feed)
{
    TickerBar& bar = *ticker.loadedBar();
    const int chunk = int(feed.size() / (DripMs / DripIntervalMs)) + 1;
    server.route("GET", "/drip", TestHttpServer::Response::ok(feed, "application/rss+xml").dripped(chunk, DripIntervalMs));
    TickGaps gaps;
    gaps.watchLayout(bar);
    std::vector<double> idle, duringFetch, beforeLayout, atLayout;
    for (int run = 0; run < GapRuns; ++run) {
        gaps.restart();
        runFor(DripMs + 1000); // as long as the load below, since the longest gap grows with their number
        idle.push_back(gaps.longestMs());

        useFeed(ticker, server.url(QStringLiteral("/drip")));
        gaps.restart();
        endPassAndWait(bar, DripMs + 20000, Items);
        runFor(1000); // the freshly laid-out strip starts scrolling
        duringFetch.push_back(gaps.longestMs());
        beforeLayout.push_back(gaps.longestBeforeLayoutMs());
        atLayout.push_back(gaps.atLayoutMs());
    }
    printRuns("tick_gap_max_idle_ms", idle);
    printRuns("tick_gap_max_during_fetch_ms", duringFetch);
    printRuns("tick_gap_max_before_layout_ms", beforeLayout);
    printRuns("tick_gap_at_layout_ms", atLayout);
}

double peakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("/proc/self/status is not readable");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    fail("no VmHWM in /proc/self/status");
}

void measureMemory(Ticker& ticker, TestHttpServer& server)
{
    TickerBar& bar = *ticker.loadedBar();
    useFeed(ticker, server.url(QStringLiteral("/feed")));
    endPassAndWait(bar, 10000, Items);
    ticker.barState().fastScroll = true; // the same frames, eight steps a tick, so one screen takes seconds
    const qint32 firstScreen = screenWidthTwips() + FirstTitleLead;
    QElapsedTimer timer;
    timer.start();
    while (stripOf(bar).stripLeft() > -firstScreen && timer.elapsed() < 120000)
        runFor(50);
    ticker.barState().fastScroll = false;
    if (stripOf(bar).stripLeft() > -firstScreen)
        fail("the bar did not scroll its first screen");
    print("peak_rss_300_items_mib", peakRssMiB());
}

// The floor under the tick gap and memory rows: a bare Qt window on the same display, with nothing of
// the bar, the same probe timer for as long, and the peak memory of the window alone.
int measureBareWindow(int argc, char** argv)
{
    platform::configureDisplayConnection();
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Bench \u65b0\u95fb")); // Latin and CJK text, as the bar shows
    label.show();
    TickGaps gaps;
    std::vector<double> longest;
    for (int run = 0; run < GapRuns; ++run) {
        gaps.restart();
        runFor(DripMs + 1000);
        longest.push_back(gaps.longestMs());
    }
    printRuns("tick_gap_max_bare_window_ms", longest);
    print("peak_rss_bare_window_mib", peakRssMiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "bare")
        return measureBareWindow(argc, argv);
    BenchApplication app(argc, argv);

    const QByteArray feed = benchFeed(Items);
    TestHttpServer server;
    server.route("POST", "/feed", TestHttpServer::Response::ok({}));
    server.route("POST", "/drip", TestHttpServer::Response::ok({}));
    server.route("GET", "/feed", TestHttpServer::Response::ok(feed, "application/rss+xml"));
    Ticker ticker;
    shownBar(ticker);

    if (argc > 1 && QByteArray(argv[1]) == "memory") {
        measureMemory(ticker, server);
    } else {
        timeParse(feed);
        const double singleFeedMs = timeFetchAndLayout(ticker, server);
        useStream(server, feed);
        timeStream(ticker, singleFeedMs);
        measureStreamTickGaps(ticker);
        settings().oneStream = false;
        measureTickGaps(ticker, server, feed);
    }
    settings().barFades = false;
    ticker.unloadBar();
    return 0;
}
