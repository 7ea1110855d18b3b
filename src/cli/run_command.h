#pragma once

#include "cli/command_line.h"

// Does what the command line asks for when that is no window (every action but Run): prints
// the help, the version or the usage error, or answers --solve, --scramble or --state on the
// standard streams, its tables kept in the cache folder. Returns the exit status. Needs a
// QCoreApplication and no display.
int RunCommand(const CommandLine& command_line);
