// The trace of a pattern that a shell expanded before hibiopen started.
//
// Typed without quotes at a shell, hibiopen 345678 viewer logs/NI*.LOG reaches
// hibiopen as the names of the entries that exist (logs/NI261212.LOG
// logs/NI261213.LOG logs/NIbak.LOG): the last of them stands where the
// pattern goes and the others where the application and its arguments go, so
// that a log could even be run as a program. Such a command line is refused
// before anything is opened, started or written.
//
// A glob leaves a trace: the names it gives stand at the end of the command
// line, all exist, and all share the pattern's text before and after its *,
// which never spans a slash, so that they are entries of one folder. When one
// of them carries the date key of a day the run looks for (today's or
// yesterday's), the text around that key is the pattern's. Two existing
// names of one shape (as long, differing in digits only: the logs of two
// days) are a trace wherever they stand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datefile/resolve.h"

namespace hibiopen::cli {

// Whether two names have the same shape: the same length, and where they
// differ, digits in both (the logs of two days).
bool same_shape(std::string_view a, std::string_view b);

// Where the date stands in two names of one shape: the one place of key_size
// bytes, digits in both names, that holds every byte in which they differ.
// Nothing when there is no such place, or more than one.
std::optional<std::size_t> date_position(std::string_view first, std::string_view second,
                                         std::size_t key_size);

// Whether name fits the pattern prefix*suffix as a shell matches it: the
// prefix, then anything but a slash, then the suffix.
bool fits(std::string_view name, std::string_view prefix, std::string_view suffix);

// What the file system holds.
class Directory {
 public:
  // Whether name is an existing directory entry, its own (a symbolic link
  // not followed), relative to the current directory.
  virtual bool holds(std::string_view name) const = 0;

 protected:
  ~Directory() = default;
};

// The file system itself.
class FileSystem final : public Directory {
 public:
  bool holds(std::string_view name) const override;
};

// The names of a command line that a shell made of one pattern.
struct Expansion {
  // Where they start among the names searched: the names before it are the
  // user's own (the application and its arguments as typed).
  std::size_t first;
  // The pattern they were made of, the date's place written '*'; empty when
  // it cannot be told.
  std::string pattern;
};

// Whether a command line may hold an expanded pattern at all: count names
// after the selector (the application, its extra arguments, the pattern),
// two at least, and a pattern without the '*' that a shell would have
// replaced; a pattern that still holds it was quoted.
bool may_hold_expansion(std::size_t count, std::string_view pattern);

// Looks for the trace of an expanded pattern in names: the application, its
// extra arguments and the pattern, as typed (the pattern last). keys are the
// date keys of the days the run looks for, none when the selector picks no
// date, and key_size the selector's size, which each key has; directory
// tells which names exist. Nothing is looked for unless may_hold_expansion
// says names may hold one. Names are looked up only when their text alone
// already makes a trace of them, so that a command line without one is
// answered from its text.
std::optional<Expansion> find_expansion(const std::vector<std::string_view>& names,
                                        std::size_t key_size, const std::vector<std::string>& keys,
                                        const Directory& directory);

// The date keys of the days a run that searches so looks for, today's and
// yesterday's (or more), as the selector picks them from their dates in the
// local time; none when the selector picks no date or the clock has none.
std::vector<std::string> date_keys(const char* selector, const Search& search);

// The words that refuse an expanded pattern: that nothing was opened (or,
// for a launcher, written), and the command to type instead: typed, the
// words of the user's own command before the expanded names (the program,
// its options, the selector, the application and its arguments), each in a
// shell's quotes where a shell needs them, then the pattern in single
// quotes; or, where the pattern cannot be told, to type the command again
// with the pattern in single quotes. In the user's language.
std::string expansion_refusal(const std::vector<std::string_view>& typed,
                              const Expansion& expansion, bool launcher);

}  // namespace hibiopen::cli
