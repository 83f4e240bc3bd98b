#pragma once

#include "core/Seams.h"

#include <QString>

// Where the program keeps its files. Portable: a config.xml beside the executable means the program
// reads and writes everything in its own folder, as a build folder does. Installed: the user's files
// live in $XDG_CONFIG_HOME/quorvalen (~/.config/quorvalen) and the shipped ones in
// <prefix>/share/quorvalen, which is never written.
namespace filelocations {

// The folders for the executable at executablePath.
seams::Folders locate(const QString& executablePath);

// Creates seams::settingsFolder() and copies the shipped config.xml and rss.xml into it when it holds no
// config.xml yet. Each copy is atomic and config.xml comes last, so a start that was interrupted
// while seeding seeds again. False when something could not be copied.
bool seedSettingsFolder();

// Whether the program is installed: its settings folder is not the folder of its shipped files.
bool isInstalled();

// Moves a file the program cannot use (whatever it is: a file, a link, a folder ...) aside within its
// folder, to "<name>.damaged-<date>-<time>", so that a fresh copy can take its place and the user
// keeps the old one. The new path, or an empty string when it could not be moved.
QString putAside(const QString& path);

} // namespace filelocations
