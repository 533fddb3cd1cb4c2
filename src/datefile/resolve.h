// Finding the file of the day: the pattern with today's date key in place of
// its first '*', or yesterday's when today's file does not exist.
#pragma once

#include <string_view>

#include "datefile/date_key.h"
#include "platform/platform.h"

namespace hibiopen {

using platform::FileStatus;

// Whether a name can ever be found: not when it holds '?' or '*' (whole
// characters of the code page), nor when it is a bare drive such as "C:".
bool can_be_found(const char* test_path);

// The program's one question to the file system: NotFound without asking
// for a name that can never be found; otherwise the platform looks for the
// entry.
FileStatus query_file_status(const char* test_path);

// Writes prefix, key and suffix into target, terminated; returns target.
char* assemble_target(char* target, std::string_view prefix, const char* key,
                      std::string_view suffix);

// Writes the path to test for target into test_path, a text apart from it:
// when the target starts with a double quote, the target without its first
// and its last byte; otherwise the target itself. Returns test_path.
char* make_test_path(char* test_path, const char* target);

// What resolution found. Only Found and NoPlaceholder lead to a launch; each
// of the others names the one message the run ends with, which the caller
// shows: this layer says nothing itself.
enum class Resolution {
  Found,          // texts.target holds the file of the day
  NoPlaceholder,  // the pattern has no '*'; nothing was tested
  BadSelector,    // a selector byte is not one of the digits 1 to 8
  NotFound,       // the file of none of the days exists
  SearchError,    // a found entry could not be read, or the clock has no date
};

// Working texts of resolve_target, each with room for the selector and the
// pattern together and a terminator.
struct ResolveTexts {
  char* key;
  char* target;
  char* test_path;
};

// How resolution looks for the file of a day.
enum class Lookup {
  // Asks the file system about today's file, then yesterday's: a run.
  Files,
  // Takes today's name as found without asking the file system, unless its
  // name alone can never be found: for the files of days to come, which a
  // launcher will open.
  Names,
};

// How resolution looks for the file of the day.
struct Search {
  Lookup lookup = Lookup::Files;
  // What the selector may hold.
  SelectorBytes selector = SelectorBytes::Digits;
  // The days looked at: today, then each calendar day before it, up to this
  // many in all. Two, today and yesterday, unless a program asks for more.
  int days = 2;
};

// Resolves the pattern for today, then for each day before it that the
// search looks at (yesterday alone, unless it says otherwise).
Resolution resolve_target(const char* selector, const char* pattern, const ResolveTexts& texts,
                          const Search& search = Search());

}  // namespace hibiopen
