// The command line rebuilt from arguments that arrive already split, and the
// refusal of one that the run would not take as it was typed: an argument
// that the rebuilt line would not give back, or a pattern that the shell
// expanded.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datefile/resolve.h"

namespace hibiopen::cli {

// Rebuilds a command line from argv: an empty quoted name ("") in place of
// the program's own, then each argument after one space. An argument that is
// empty, holds a space or starts with a byte from 0x01 to 0x20 (which the
// start-up skips after the program's name), and holds no double quote, is
// wrapped in double quotes so that it stays one token, whole; so an argument
// without a double quote always comes back as typed. *any_quote, when given,
// tells whether an argument holds a double quote.
std::string join_command_line(int argc, char* const* argv, bool* any_quote = nullptr);

// Why the line rebuilt from argv would not give an argument back.
enum class ArgumentFault {
  None,
  // The application or an extra argument holds a double quote: it comes back
  // as one token, but the program started with it would receive it without
  // its quotes.
  QuoteRemoved,
  // Its double quotes would join it to the arguments after it.
  Joined,
  // Its double quotes would split it, or leave a byte of it outside every
  // token.
  Split,
};

struct ArgumentCheck {
  ArgumentFault fault;
  int index;         // the argument at fault (1 for the first after the
                     // program's name); 0 with None
  bool application;  // the argument at fault is the application, which names
                     // the program to start
};

// Whether line, which join_command_line made from argv, gives every argument
// back as the program acts on it: the tail that the start-up rule finds after
// the program's name, split by the rule of the command tail, must hold one
// token for each argument, in order. The selector and the pattern (and a
// single argument) come back as they stand, or wrapped in the quotes that the
// join added, since a quote in a selector makes it a bad one and a pattern's
// own quotes are the rule of the quoted pattern, as on Windows; the
// application and the extra arguments, whose quotes are removed before a
// program receives them, as the very argument, which must then hold no
// double quote. Names the first argument that does not come back.
ArgumentCheck check_arguments(int argc, char* const* argv, const std::string& line);

// The words of a refusal of argument (the one check names), for a box and
// standard error: which argument, why it cannot be taken, how to write it
// instead where there is a way, and that nothing was started.
std::string refusal_text(std::string_view argument, const ArgumentCheck& check);

// The words that refuse the command line argv (the program's name first),
// which join_command_line made into line: an argument that would not come
// back as typed, or the trace of a pattern that the shell expanded, with the
// command to type instead, whose first words are typed (the whole command
// line as typed, options included, whose end argv is). Empty when the run
// may take the command line as typed. The date keys are those of the days
// that search looks for; launcher tells that the run makes a launcher, which
// writes rather than opens.
std::string refusal_of(int argc, char* const* argv, const std::string& line, bool any_quote,
                       std::span<char* const> typed, const Search& search, bool launcher);

}  // namespace hibiopen::cli
