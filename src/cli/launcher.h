// hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN: what a
// Windows user gets from "Create shortcut". The command after NAME goes
// through every check of a run (the arguments as typed, an expanded pattern,
// the selector, a pattern that could never be found, an application or opener
// that cannot be found), so that a launcher that could never work is refused
// with the same message and exit status; then, instead of opening today's
// file, which need not exist yet, the desktop entry of a launcher that will
// is written, for the current user's applications menu.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/translation_posix.h"

namespace hibiopen::cli {

// What a launcher says of itself in the menu (its Comment), with the pattern
// in place of %s; translated where the entry is made.
inline constexpr char kLauncherComment[] =
    // TRANSLATORS: the tooltip of a launcher that hibiopen --launcher puts in
    // the applications menu; %s is the pattern of the file names, such as
    // logs/NI*.LOG.
    N_("Opens the file of the day: %s");

// Why a launcher's name is refused.
enum class NameFault {
  None,
  Empty,
  ControlCharacter,  // a tab among them: a name is one line of the menu
  NotConvertible,    // not text of its code set, or nothing UTF-8 can hold
};

// A launcher's name in UTF-8, from name in the code set codeset (as
// locale_codeset() gives it: the bytes a user typed), into *utf8 with None.
NameFault launcher_name(const char* name, const char* codeset, std::string* utf8);

// A launcher's Comment in UTF-8: kLauncherComment in the user's language with
// pattern (in the code set codeset, as typed) in it, converted; in English
// when the translation cannot be.
std::string launcher_comment(const char* pattern, const char* codeset);

// Makes the launcher called name that runs hibiopen with arguments (what
// followed the name: options, then the command, whose tail is tail; days as
// --days gave them, 0 without), and says where, or why not, on standard error
// (never in a box: it was typed at a terminal): the run's plan for the files
// of days to come, what it would start, which must be there now, the current
// folder, then the entry. Returns
// the exit status: 0 when written, that of a run that would end in a message,
// 2 for a name or an argument that a desktop entry cannot hold, 127 when the
// application or the opener cannot be found, 1 when nothing could be written
// (a file in the way, a folder or file that could not be written, a current
// folder or hibiopen's own path that a launcher cannot hold or enter).
int make_launcher(const char* name, const std::vector<std::string>& arguments, const char* tail,
                  int days);

}  // namespace hibiopen::cli
