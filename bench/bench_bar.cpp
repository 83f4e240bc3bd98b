// Figures of the bar on a real X display, one "name value" line each:
//   bench_bar timing: parse and fetch-to-layout time of a 300-item feed, and the longest gap between
//                     scroll ticks while that feed drips in over 10 s;
//   bench_bar memory: peak resident memory once the bar has scrolled the first screen of that feed.
// The two run as separate processes so that the memory peak is the bar's, not the timing loops'.
#include "BenchFeed.h"
#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "platform/Platform.h"
#include "support/TestHttpServer.h"
#include "ticker/Ticker.h"
#include "feeds/FeedReader.h"
#include "ticker/TitleStrip.h"
#include "ticker/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Items = 300;
constexpr int Runs = 9;
constexpr int DripMs = 10000;
constexpr int DripIntervalMs = 100;
constexpr qint32 FirstTitleLead = 7365; // where the bar puts the first title, beyond the right edge

void print(const char* name, double value)
{
    std::printf("%s %.1f\n", name, value);
    std::fflush(stdout);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_bar: %s\n", what);
    std::exit(1);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A private program folder with the staged settings and logos, so the bar can write its files freely.
void stageProgramFolder(const QString& folder)
{
    const QDir app(QStringLiteral(QUORVALEN_APP_DIR));
    QFile::copy(app.filePath(ConfigFileName), folder + u'/' + ConfigFileName);
    QDir(folder).mkdir(QStringLiteral("logo"));
    for (const QString& logo : QDir(app.filePath(QStringLiteral("logo"))).entryList(QDir::Files))
        QFile::copy(app.filePath(QStringLiteral("logo/") + logo), folder + QStringLiteral("/logo/") + logo);
    seams::setProgramFolder(folder);
    if (!LoadSettings(seams::programFile(ConfigFileName)))
        fail("the staged config.xml could not be read");
    settings().Itra = false; // the bar at once, without its fade-in
    state().DefaultGradientAngle = 90.0f;
}

// The feed at url as the only checked feed.
void useFeed(frmmain& bar, const QUrl& url)
{
    feedLists() = FeedLists{{url.toString()}, {QStringLiteral("Bench")}, {QStringLiteral("Bench")}};
    bar.ticker().barState().NextFeedIndex = 0;
}

// Ends the pass and waits until the fetched feed is on the strip.
void endPassAndWait(frmmain& bar, int timeoutMs)
{
    QSignalSpy laidOut(&bar, &frmmain::stripLaidOut);
    bar.EndPass();
    if (!laidOut.wait(timeoutMs))
        fail("the feed never reached the strip");
    if (bar.picDraw->Label1.size() != size_t(Items))
        fail("the strip does not show the benchmark feed");
}

frmmain& shownBar(Ticker& ticker)
{
    ticker.showBar();
    frmmain& bar = *ticker.loadedBar();
    if (!QTest::qWaitForWindowExposed(&bar))
        fail("the bar was never exposed");
    return bar;
}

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

void timeFetchAndLayout(frmmain& bar, TestHttpServer& server)
{
    useFeed(bar, server.url(QStringLiteral("/feed")));
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        endPassAndWait(bar, 10000);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    print("fetch_and_layout_300_items_ms", median(ms));
}

// Records the longest gap between two scroll ticks, and apart from it the gap that spans the moment
// the fetched feed lands on the strip (parse and layout run on this thread).
class TickGaps {
public:
    explicit TickGaps(frmmain& bar)
    {
        QObject::connect(&bar.Timer1, &TickTimer::tick, &bar, [this] { onTick(); });
        QObject::connect(&bar, &frmmain::stripLaidOut, &bar, [this] { m_laidOut = true; });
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
    QElapsedTimer m_last;
    qint64 m_longestNs = 0;
    qint64 m_atLayoutNs = 0;
    bool m_laidOut = false;
};

void measureTickGaps(frmmain& bar, TestHttpServer& server, const QByteArray& feed)
{
    TickGaps gaps(bar);
    QTest::qWait(2000);
    print("tick_gap_max_idle_ms", gaps.longestMs());

    const int chunk = int(feed.size() / (DripMs / DripIntervalMs)) + 1;
    server.route("GET", "/drip", TestHttpServer::Response::ok(feed, "application/rss+xml").dripped(chunk, DripIntervalMs));
    useFeed(bar, server.url(QStringLiteral("/drip")));
    gaps.restart();
    endPassAndWait(bar, DripMs + 20000);
    QTest::qWait(1000); // the freshly laid-out strip starts scrolling
    print("tick_gap_max_during_fetch_ms", gaps.longestMs());
    print("tick_gap_max_before_layout_ms", gaps.longestBeforeLayoutMs());
    print("tick_gap_at_layout_ms", gaps.atLayoutMs());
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

void measureMemory(frmmain& bar, TestHttpServer& server)
{
    useFeed(bar, server.url(QStringLiteral("/feed")));
    endPassAndWait(bar, 10000);
    bar.ticker().barState().FastScroll = true; // the same frames, eight steps a tick, so one screen takes seconds
    const qint32 firstScreen = frmmain::screenWidth() + FirstTitleLead;
    QElapsedTimer timer;
    timer.start();
    while (bar.picDraw->stripLeft() > -firstScreen && timer.elapsed() < 120000)
        QTest::qWait(50);
    bar.ticker().barState().FastScroll = false;
    if (bar.picDraw->stripLeft() > -firstScreen)
        fail("the bar did not scroll its first screen");
    print("peak_rss_300_items_mib", peakRssMiB());
}

} // namespace

int main(int argc, char** argv)
{
    platform::configureDisplayConnection(); // as the program does
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installDesktopServices();
    QTemporaryDir folder;
    stageProgramFolder(folder.path());

    const QByteArray feed = benchFeed(Items);
    TestHttpServer server;
    server.route("POST", "/feed", TestHttpServer::Response::ok({}));
    server.route("POST", "/drip", TestHttpServer::Response::ok({}));
    server.route("GET", "/feed", TestHttpServer::Response::ok(feed, "application/rss+xml"));
    Ticker ticker;
    frmmain& bar = shownBar(ticker);

    if (argc > 1 && QByteArray(argv[1]) == "memory") {
        measureMemory(bar, server);
    } else {
        timeParse(feed);
        timeFetchAndLayout(bar, server);
        measureTickGaps(bar, server, feed);
    }
    settings().Itra = false;
    ticker.unloadBar();
    return 0;
}
