// The Linux program's options, which come before the command it runs:
//
//   hibiopen [--days N] SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --launcher NAME [--days N] SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --print [--days N] SELECTOR [APPLICATION [ARGUMENT...]] PATTERN
//   hibiopen --help | --version
//
// An option is read only in its place; anywhere else, and in any other
// spelling, it is a token of the command like any other. A selector starts
// with a digit, so none is taken for an option.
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

// The days that --days allows.
inline constexpr int kFewestDays = 1;
inline constexpr int kMostDays = 366;

struct Options {
  Use use;
  const char* launcher_name;  // with Launcher
  // With --days N: N, the number of days looked at, today and the days
  // before it; 0 without --days; -1 when its N is missing or not a number
  // from kFewestDays to kMostDays.
  int days;
  // Where the command starts in argv: its first argument, the selector.
  int first;
  // With Launcher and Print: fewer arguments than a name (for a launcher), a
  // selector and a pattern follow the options, which are then answered with
  // their usage.
  bool too_few;
};

Options read_options(int argc, char* const* argv);

}  // namespace hibiopen::cli
