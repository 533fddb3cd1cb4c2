// The argument vector of a program that the shell request starts.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace hibiopen::platform::posix {

// Prepares the process to wait for the programs it starts: a SIGCHLD that
// was inherited as ignored (or with SA_NOCLDWAIT) is set to its default, so
// that every wait for a started program sees its child and how it ended.
void prepare_to_wait_for_programs();

// Returns the NULL-terminated argument vector of a program in a single
// allocation (release with free()): program, then the argument_count texts of
// arguments (each NUL-terminated, back to back), each with its double quotes
// removed, then last as it stands. An argument without a double quote is not
// copied: the vector points into arguments, which must outlive it. nullptr
// when there is no memory.
char** make_argv(const char* program, const char* arguments, int argument_count, const char* last);

// Writes text without its double quotes into out (room for text and a
// terminator); returns out.
char* remove_quotes(char* out, const char* text);

// The name under which a path reaches the opener or, last, a program. For an
// entry that exists (entry true), a relative path gets "./" in front, so that
// nothing takes it for an address or an option; an absolute one, or one that
// starts with "./" or "../", stays. An untested name stays as written but for
// a leading '-', which gets "./" too.
std::string launch_name(const char* path, bool entry);

// Whether what the request would start can be found: the application (a
// program, or a document for the opener) and, for a document or no
// application, the opener. Returns kExitSuccess, or kExitNotFound with the
// words that a launch would say of it in *missing.
int find_what_to_start(const ShellRequest& request, std::string* missing);

// The exit status of a program that the run waited for, as a shell gives it:
// its own status, or 128 and the number of the signal that ended it.
int exit_status_of(int wait_status);

// Why a program that exists could not be executed, when execve said ENOENT:
// the interpreter its first line names ("#!/usr/bin/perl") or the program
// loader it needs is missing. Writes the reason into reason (room for
// reason_size bytes).
void missing_interpreter_reason(const char* path, char* reason, std::size_t reason_size);

}  // namespace hibiopen::platform::posix
