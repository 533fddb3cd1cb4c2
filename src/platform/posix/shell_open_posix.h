// The shell request on Linux: the argument vector of the program it starts,
// or the desktop's opener for a document, and the exit status of the launch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace hibiopen::platform::posix {

// The argument vector of a program: program, then the argument_count texts
// of arguments (each NUL-terminated, back to back), each with its double
// quotes removed, then last as it stands.
std::vector<std::string> make_argv(std::string_view program, const char* arguments,
                                   int argument_count, std::string_view last);

// text without its double quotes.
std::string remove_quotes(std::string_view text);

// The name under which a path reaches the opener or, last, a program. For an
// entry that exists (entry true), a relative path gets "./" in front, so that
// nothing takes it for an address or an option; an absolute one, or one that
// starts with "./" or "../", stays. An untested name stays as written but for
// a leading '-', which gets "./" too.
std::string launch_name(std::string_view path, bool entry);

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
// loader it needs is missing.
std::string missing_interpreter_reason(const char* path);

}  // namespace hibiopen::platform::posix
