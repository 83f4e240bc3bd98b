#pragma once

#include "app/CommandLine.h"

// Runs the command of the program's own arguments (Qt's taken out) that prints and exits instead of
// starting the program, without a display: the exit status (0 done, 1 failed, 2 bad usage). line is
// arguments as parsed so far; argc and argv are main's.
int runCommand(CommandLine line, const QStringList& arguments, int argc, char** argv);
