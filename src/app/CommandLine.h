#pragma once

#include <QString>
#include <QStringList>

enum class Command {
    Run,        // start the program; any argument left (autostart passes "/start") starts it hidden
    Help,       // --help
    Version,    // --version
    ExportOpml, // --export-opml FILE
    ImportOpml, // --import-opml FILE
    BadUsage,   // an unknown option, a missing file name or two commands at once
};

struct CommandLine {
    Command command = Command::Run;
    QString file;          // the OPML file
    QStringList arguments; // for Run: the arguments that are not options
    QString error;         // for BadUsage: what was wrong
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// The options every Qt program takes (-style, -platform, -display, -stylesheet ...) are single-dash
// words, which only the application knows and takes out of the arguments when it is made. True when
// a line that reads as bad usage holds such a word: it is read again from what the application
// leaves. Any other bad usage is reported at once, without a display.
bool mayHoldQtOptions(const CommandLine& line, const QStringList& arguments);

// The text --help prints and bad usage shows.
QString usageText();
