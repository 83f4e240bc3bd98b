#pragma once

#include "app/CommandLine.h"

// Runs a command that prints and exits instead of starting the program, without a display:
// the exit status (0 done, 1 failed, 2 bad usage). argc and argv are main's.
int runCommand(const CommandLine& line, int argc, char** argv);
