#pragma once

#include <QString>
#include <QTextStream>

// --export-opml and --import-opml over the feed list in the settings folder (seams::settingsFolder()).
// Both refuse while the program runs for that folder, as the running program owns rss.xml; both seed
// the settings folder of an installed program first, like its first start. They return the exit
// status, having printed what they did to out or why they failed to err.
int exportOpmlCommand(const QString& file, QTextStream& out, QTextStream& err);
int importOpmlCommand(const QString& file, QTextStream& out, QTextStream& err);
