// The trace of a pattern that a shell expanded before hibiopen started.
//
// Typed without quotes at a shell, hibiopen 345678 viewer logs/NI*.LOG reaches
// hibiopen as the names of the logs that exist (logs/NI261211.LOG
// logs/NI261212.LOG logs/NIbak.LOG): the last of them stands where the
// pattern goes and the others where the application and its arguments go, so
// that a log could even be run as a program. Such a command line is refused
// before anything is looked up or started.
#pragma once

#include <cstddef>

namespace hibiopen::platform::posix {

// Whether two names have the same shape: the same length, and where they
// differ, digits in both (the logs of two days).
bool same_shape(const char* a, const char* b);

// Two names that a shell made of one pattern.
struct Expansion {
  const char* first;  // nullptr when the arguments bear no trace
  const char* second;
};

// Looks for the trace of an expanded pattern in argv (argv[1] the selector,
// argv[argc - 1] the pattern): a pattern without '*', and two of the
// application, its extra arguments and the pattern that are existing entries
// (lstat) of the same shape. A single name that a shell made of a pattern
// cannot be told from one typed on purpose, nor can names of different
// shapes (notes.txt https://example.org/), and a pattern with its '*' was
// typed in quotes. Entries are looked up only for names that share their
// shape with another, and only until two are found.
Expansion find_expansion(int argc, char* const* argv);

// Where the date stands in the names of an expansion: the one place of
// key_size bytes, digits in both names, that holds every byte in which they
// differ. False when there is no such place, or more than one, and the
// pattern cannot be told.
bool date_position(const char* first, const char* second, std::size_t key_size,
                   std::size_t* position);

// The command to type instead, with the pattern quoted: the program, the
// selector, the application and its arguments as typed (in a shell's quotes
// where a shell needs them), and the pattern that the shell expanded, the
// date replaced by '*', in single quotes. The names of the expansion are the
// arguments at the end that exist and fit that pattern. nullptr when the
// pattern cannot be told, or without memory; otherwise a new text to release
// with free().
char* quoted_command(int argc, char* const* argv, const Expansion& expansion);

// The words that refuse an expanded pattern: that nothing was opened, and the
// command to type instead, or, where the pattern cannot be told, to type it
// again in single quotes. In the user's language; a new text to release with
// free(), or nullptr without memory.
char* expansion_refusal(int argc, char* const* argv, const Expansion& expansion);

}  // namespace hibiopen::platform::posix
