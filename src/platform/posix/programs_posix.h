// Finding programs on PATH, and telling a program from a document.
#pragma once

#include <optional>
#include <string>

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

// The path of the executable file that name names on PATH (or on
// /usr/local/bin:/usr/bin:/bin when PATH is unset); none when there is none.
std::optional<std::string> find_on_path(const std::string& name, PathSearch search);

// What an application named on the command line turns out to be.
enum class AppKind {
  Program,   // an executable file: run it
  Document,  // an existing entry that is not executable: open it
  Missing,   // neither
};

struct Application {
  AppKind kind;
  // For a Program, what to execute: the name itself when it has a slash,
  // else the file found on PATH.
  std::string path;
};

// Classifies an application name as the shell would, looking it up on PATH
// when it holds no slash.
Application classify_application(const std::string& name);

}  // namespace hibiopen::platform::posix
