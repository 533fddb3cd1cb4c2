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

// The name under which a path reaches the opener or, last, a program, in a
// new text (release with free(); nullptr without memory). For an entry that
// exists (entry true), a relative path gets "./" in front, so that nothing
// takes it for an address or an option; an absolute one, or one that starts
// with "./" or "../", stays. An untested
// name stays as written but for a leading '-', which gets "./" too.
char* launch_name(const char* path, bool entry);

}  // namespace hibiopen::platform::posix
