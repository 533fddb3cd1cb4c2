// Writing to a file descriptor: the one loop that writes a text whole, and
// the run's own texts on standard output and standard error.
#pragma once

#include <string_view>

namespace hibiopen::platform::posix {

// Writes all of text to fd, again after an interrupted or partial write.
// False, with errno when the system gave one, when fd takes not all of it.
bool write_whole(int fd, std::string_view text);

// Writes text on standard error, ending it with a line feed unless it ends
// in one: whole, or as much as the stream takes.
void write_error_text(std::string_view text);

// Writes text on standard output the same way, as the whole output of the
// run (--help, --version, --print), and closes it. Returns the exit status:
// 0 when it was written whole and closed, and otherwise, having said why on
// standard error, 1.
int write_output_text(std::string_view text);

}  // namespace hibiopen::platform::posix
