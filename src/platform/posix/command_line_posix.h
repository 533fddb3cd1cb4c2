// The command line rebuilt from arguments that arrive already split.
#pragma once

namespace hibiopen::platform::posix {

// Rebuilds a command line from argv: an empty quoted name ("") in place of
// the program's own, then each argument after one space. An argument that is
// empty or holds a space, and holds no double quote, is wrapped in double
// quotes so that it stays one token. Returns a new text to release with
// free(), or nullptr when there is no memory.
char* join_command_line(int argc, char* const* argv);

}  // namespace hibiopen::platform::posix
