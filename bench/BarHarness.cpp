/*
 * Shared helpers for the bar benchmarks. BenchApplication opens the display, installs desktop
 * services and stages a temporary program folder whose settings are then loaded. useFeed points
 * the feed list at one address. endPassAndWait ends the scroller's pass and runs the event loop
 * until that feed's titles are all on the strip. runFor and cpuSeconds supply the timing and CPU
 * figures that print reports, and fail ends the process.
 */
#include "BarHarness.h"

#include "core/FeedList.h"
#include "ticker/TickerBar.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "support/Controls.h"
#include "ticker/BarScroller.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void print(const char* name, double value)
{
    std::printf("%s %.1f\n", name, value);
    std::fflush(stdout);
}

void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    std::exit(1);
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        fail("no samples");
    std::sort(values.begin(), values.end());
    // The index is p times the count, rounded down and capped at the last element. With 9 values,
    // p = 0.5 picks index 4 (the middle), and p = 0.99 gives 8.91, so index 8. With an even count,
    // median takes the upper middle: for 4 values it picks index 2.
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

BenchApplication::BenchApplication(int& argc, char** argv)
    : QApplication((platform::configureDisplayConnection(), argc), argv)
{
    setQuitOnLastWindowClosed(false);
    platform::installDesktopServices();
    // Base and members are built before this body runs, so m_folder's path already exists here.
    stageProgramFolder(m_folder.path());
}

void stageProgramFolder(const QString& folder)
{
    const QDir app(QStringLiteral(QUORVALEN_APP_DIR));
    QFile::copy(app.filePath(ConfigFileName), folder + u'/' + ConfigFileName);
    QDir(folder).mkdir(QStringLiteral("logo"));
    for (const QString& logo : QDir(app.filePath(QStringLiteral("logo"))).entryList(QDir::Files))
        QFile::copy(app.filePath(QStringLiteral("logo/") + logo), folder + QStringLiteral("/logo/") + logo);
    // The folder is set before loading so that settingsFile resolves to the copy staged above.
    seams::setProgramFolder(folder);
    if (!LoadSettings(seams::settingsFile(ConfigFileName)))
        fail("the staged config.xml could not be read");
    settings().barFades = false; // the bar at once, without its fade-in
    state().DefaultGradientAngle = 90.0f;
}

void useFeed(Ticker& ticker, const QUrl& url)
{
    // One URL, named "Bench" under the parent "Bench"; the last two lists are empty.
    feedLists() = FeedLists{{url.toString()}, {QStringLiteral("Bench")}, {QStringLiteral("Bench")}, {}, {}};
    // The next pass starts at the first feed, which is the only one.
    ticker.barState().nextFeedIndex = 0;
}

double endPassAndWait(TickerBar& bar, int timeoutMs, int items)
{
    // The spy is created before endPass, so a layout emitted during that call is still caught.
    QSignalSpy laidOut(&bar.scroller(), &BarScroller::stripLaidOut);
    QElapsedTimer timer;
    timer.start();
    bar.scroller().endPass();
    if (!laidOut.wait(timeoutMs))
        fail("the feed never reached the strip");
    const double ms = timer.nsecsElapsed() / 1e6;
    // The rest of one stream; the event loop runs as the program's own does (QTest::qWaitFor would
    // sleep between its passes).
    while (bar.scroller().isLoading() && timer.elapsed() < timeoutMs)
        runFor(1);
    if (bar.scroller().isLoading())
        fail("the rest of the feeds never reached the strip");
    // A stream of 10 feeds of 300 items must end with 3000 titles.
    if (stripOf(bar).titles.size() != size_t(items))
        fail("the strip does not show the benchmark feed");
    return ms;
}

TitleStrip& stripOf(const TickerBar& bar) { return *child<TitleStrip>(&bar, "titleStrip"); }

TickerBar& shownBar(Ticker& ticker)
{
    ticker.showBar();
    TickerBar& bar = *ticker.loadedBar();
    if (!QTest::qWaitForWindowExposed(&bar))
        fail("the bar was never exposed");
    return bar;
}

void runFor(int ms)
{
    QEventLoop loop;
    // A precise timer makes quit fire close to ms, not coarsened.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds(int pid)
{
    QFile stat(pid ? QStringLiteral("/proc/%1/stat").arg(pid) : QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        fail("a process's stat is not readable");
    const QByteArray line = stat.readAll();
    // The fields after the command name, which sits in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}
