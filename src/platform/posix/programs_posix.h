// Finding programs on PATH, and telling a program from a document.
#pragma once

#include <cstddef>

namespace hibiopen::platform::posix {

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
