// Finding programs on PATH, and telling a program from a document.
#pragma once

#include <cstddef>

namespace hibiopen::platform::posix {

// How a name without a slash is looked up on PATH.
enum class PathSearch {
  // Every element, as a shell searches for a command: an empty element, or a
  // relative one, is taken against the current directory. For the program the
  // user named.
  AsShell,
  // Absolute elements only. For the programs the user did not name (the
  // opener, the dialog programs): the current directory is the folder of the
  // logs, which others may be able to write to, and nothing is taken from it.
  AbsoluteOnly,
};

// Looks name up on PATH (or /usr/local/bin:/usr/bin:/bin when PATH is unset)
// for an executable file. On success path receives its path and true is
// returned.
bool find_on_path(const char* name, PathSearch search, char* path, std::size_t path_size);

// What an application named on the command line turns out to be.
enum class AppKind {
  Program,   // an executable file: run it
  Document,  // an existing entry that is not executable: open it
  Missing,   // neither
};

// Classifies an application name as the shell would, looking it up on PATH
// when it holds no slash. For a Program, path receives what to execute: the
// name itself when it has a slash, else the file found on PATH. path needs
// room for PATH_MAX bytes.
AppKind classify_application(const char* name, char* path, std::size_t path_size);

}  // namespace hibiopen::platform::posix
