#pragma once

#include <QString>
#include <QStringList>

enum class StartupResult {
    Ended,      // a second instance, or config.xml could not be read: the process is ending
    ShowBar,    // show the bar; the schedule is armed
    LoadHidden, // started with an argument (autostart passes "/start"): load the bar hidden
};

// Start-up up to the showing of the bar: refuses a second instance of executablePath silently, sets
// the default gradient angle, reads config.xml and rss.xml from the program folder, and sets
// TickerShown and ScheduleArmed by the command line (any non-empty argument starts hidden).
StartupResult runStartup(const QStringList& arguments, const QString& executablePath);
