// hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN: what a
// Windows user gets from "Create shortcut". The command after NAME goes
// through every check of a run (the arguments as typed, an expanded pattern,
// the selector, a pattern that could never be found, an application or opener
// that cannot be found), so that a launcher that could never work is refused
// with the same message and exit status; then, instead of opening today's
// file, which need not exist yet, the run writes the desktop entry of a
// launcher that will, for the current user's applications menu.
#pragma once

#include "platform/platform.h"

namespace hibiopen::platform::posix {

// Whether argv asks for a launcher: --launcher as its first argument.
bool asks_for_launcher(int argc, char* const* argv);

// Starts a run that makes a launcher, for argv as asks_for_launcher found it.
// Returns the argument vector of the command after NAME, the program's own
// name first (argument_count of them), which the run then takes as its own;
// nullptr, with *exit_status, when the command line is refused already (too
// few arguments). From here on the run's messages go to standard error only:
// it was typed at a terminal.
char** begin_launcher(int argc, char** argv, int* argument_count, int* exit_status);

// Whether this run makes a launcher: then every file counts as found, and the
// shell request writes the launcher.
bool making_launcher();

// Writes the launcher for the run's request, once the application or the
// opener has been found, and says where, or why not. Returns the exit
// status: 0 when written, 2 for a name or an argument that a desktop entry
// cannot hold, 127 when the application or the opener cannot be found, 1
// when nothing could be written (a file in the way, a folder or file that
// could not be written).
int make_launcher(const ShellRequest& request);

}  // namespace hibiopen::platform::posix
