#pragma once

#include <QString>
#include <QStringList>

class Ticker;

enum class StartupResult {
    Ended,      // a second instance, or config.xml could not be read: the process is ending
    ShowBar,    // the bar is shown; the schedule is armed
    LoadHidden, // started with an argument (autostart passes "/start"): the bar is loaded hidden
};

// Start-up: a second instance for instanceKey (the settings folder) tells the running one, which shows
// its bar, and ends; otherwise it listens for such launches, sets the default gradient angle, seeds
// the settings folder on the first start of an installed program, reads config.xml and rss.xml from it
// (and seen.xml while each headline is shown at most N times), then shows the ticker's bar and arms
// the schedule, or, with any non-empty argument, loads the bar hidden with the schedule disarmed.
// Without a notification area (no tray icon to show it by) the bar is shown all the same, and a
// message says why.
StartupResult runStartup(Ticker& ticker, const QStringList& arguments, const QString& instanceKey);
