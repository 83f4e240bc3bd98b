#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

class Ticker;
class TickerBar;
class TitleStrip;

// What the bar benchmarks share: printing figures, a staged program folder, a bar on screen that
// scrolls one local feed, and the CPU time of processes.

// Prints one "name value" line.
void print(const char* name, double value);
[[noreturn]] void fail(const char* what);
double median(std::vector<double> values);
// The value below which the fraction p (0..1) of values lie.
double percentile(std::vector<double> values, double p);

// The application of a bar benchmark: the display connection as the program makes it, the desktop
// services, and the staged program folder below.
class BenchApplication : public QApplication {
public:
    BenchApplication(int& argc, char** argv);

private:
    QTemporaryDir m_folder;
};

// A private program folder with the staged settings and logos, so the bar can write its files freely.
void stageProgramFolder(const QString& folder);
// The feed at url as the only checked feed.
void useFeed(Ticker& ticker, const QUrl& url);
// Ends the pass and waits until the fetched feed, of items titles, is on the strip whole. Returns the
// milliseconds until its first titles were there (one stream lays out its feeds in parts); the first
// step follows at the next tick.
double endPassAndWait(TickerBar& bar, int timeoutMs, int items);
TickerBar& shownBar(Ticker& ticker);
// The bar's strip of titles, found by its object name.
TitleStrip& stripOf(const TickerBar& bar);
// Runs the event loop for ms, as the program's own loop runs. QTest::qWait would sleep 10 ms at a
// time between passes over the events, so timers would fire late and wake-ups be counted that the
// program never makes.
void runFor(int ms);

// User plus system CPU seconds used so far by the process pid (0: this process, all its threads).
double cpuSeconds(int pid = 0);
