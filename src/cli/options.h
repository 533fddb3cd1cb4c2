// The Linux program's options, which come before the command it runs:
//
//   hibiopen SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --print SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --help | --version
//
// An option is read only in its place; anywhere else, and in any other
// spelling, it is a token of the command like any other.
#pragma once

namespace hibiopen::cli {

// What the command line asks for.
enum class Use {
  Run,       // the command: open the file of the day
  Help,      // --help as the only argument
  Version,   // --version as the only argument
  Launcher,  // --launcher NAME and the command: a launcher that runs it
  Print,     // --print and the command: the path of the file it would open
};

struct Options {
  Use use;
  const char* launcher_name;  // with Launcher
  // Where the command starts in argv: its first argument, the selector.
  int first;
  // With Launcher and Print: fewer arguments than a name (for a launcher), a
  // selector and a pattern follow the option, which is then answered with
  // its usage.
  bool too_few;
};

Options read_options(int argc, char* const* argv);

}  // namespace hibiopen::cli
