// The argument vector of a program that the shell request starts.
#pragma once

namespace hibiopen::platform::posix {

// Returns the NULL-terminated argument vector of a program in a single
// allocation (release with free()): program, then the argument_count texts of
// arguments (each NUL-terminated, back to back), each with its double quotes
// removed, then last as it stands. nullptr when there is no memory.
char** make_argv(const char* program, const char* arguments, int argument_count, const char* last);

// Writes text without its double quotes into out (room for text and a
// terminator); returns out.
char* remove_quotes(char* out, const char* text);

}  // namespace hibiopen::platform::posix
