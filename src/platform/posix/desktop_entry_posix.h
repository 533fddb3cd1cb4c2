// Launchers in the applications menu: the desktop entry that
// hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN writes
// for the current user, which starts hibiopen again with the very arguments
// after NAME, in the folder it was made in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {

// What a launcher says of itself in the menu (its Comment), with the pattern
// in place of %s; translated where the entry is made.
inline constexpr char kLauncherComment[] =
    // TRANSLATORS: the tooltip of a launcher that hibiopen --launcher puts in
    // the applications menu; %s is the pattern of the file names, such as
    // logs/NI*.LOG.
    N_("Opens the file of the day: %s");

// The key, with the value true, by which hibiopen knows the entries it wrote.
inline constexpr char kLauncherMarker[] = "X-Hibiopen-Launcher";

// What keeps a text out of an entry.
enum class TextFault {
  None,
  ControlCharacter,  // a C0 or C1 control character, or DEL
  NotUtf8,           // bytes that are not UTF-8: the file is UTF-8 only
};

// Whether text can be written into an entry as it is: UTF-8 without control
// characters, a tab allowed where tab_allowed (it is written \t).
TextFault entry_text_fault(std::string_view text, bool tab_allowed);

// One argument of the Exec command line, before the value's string escapes
// (escape_value): as it stands when it is not empty and holds only ASCII
// letters, digits, - _ . / , : + = @ % and bytes of multi-byte characters;
// otherwise in double quotes, with each double quote, backtick, dollar sign
// and backslash after a backslash. A percent sign is written %% in both.
// Quoting more than the reserved characters keeps away every launcher that
// reads [, {, ! and the like as a shell would.
std::string exec_argument(std::string_view argument);

// The Exec command line: the program, then each argument, each written by
// exec_argument and one space before each argument.
std::string exec_command_line(std::string_view program, const std::vector<std::string>& arguments);

// A value as a desktop entry holds it: each backslash written \\, a newline
// \n, a tab \t, a carriage return \r, and the spaces that start or end it \s,
// since readers drop white space around the '=' and at the end of a line.
std::string escape_value(std::string_view value);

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

// The folder of the current user's launchers, from the values of
// XDG_DATA_HOME and HOME (nullptr when unset): XDG_DATA_HOME/applications
// when it is an absolute path, else HOME/.local/share/applications. Nothing
// when HOME is not absolute either (unset, empty, relative).
std::optional<std::string> applications_folder(const char* xdg_data_home, const char* home);

// The file name of a launcher from its UTF-8 name: hibiopen-SLUG.desktop,
// where SLUG holds the name's ASCII letters (lowercased) and digits, every
// run of other bytes between them one '-', at most 64 bytes; for a name
// without an ASCII letter or digit (a Japanese name), eight hexadecimal
// digits of a hash of its bytes, the same in every run.
std::string launcher_file_name(std::string_view name);

// What a launcher's entry is made of, each text as it goes into the entry.
struct LauncherEntry {
  std::string name;                    // UTF-8, from launcher_name
  std::string comment;                 // UTF-8, from launcher_comment
  std::string program;                 // hibiopen's absolute path
  std::string folder;                  // the absolute folder the launcher runs in
  std::vector<std::string> arguments;  // the command line after NAME
};

// Which part of a LauncherEntry cannot be written.
enum class EntryFault {
  None,
  Name,     // empty, or not UTF-8 without control characters
  Comment,  // not UTF-8 without control characters but tab
  Program,  // not absolute, or not UTF-8 without control characters but tab
  // The program's path holds '=', which the format of the Exec key allows
  // in no program's path, or '%', whose path GLib's launchers look for with
  // the sign doubled, and never find.
  ProgramEquals,
  ProgramPercent,
  Folder,    // not absolute, or not UTF-8 without control characters but tab
  Argument,  // the argument that EntryText::argument names
};

struct EntryText {
  EntryFault fault;
  TextFault why;     // for Name, Comment, Program, Folder and Argument: the
                     // fault of that text, None when it is the rule above
  int argument;      // with Argument: its index in LauncherEntry::arguments
  std::string text;  // with None: the entry
};

// The whole entry: Type=Application, Name, Comment (left out when it reads
// as the Name, which desktop-file-validate warns of), Exec (the program and
// the arguments, quoted), TryExec (the program, so that menus leave the
// launcher out once hibiopen is gone), Path (the folder), Icon=hibiopen,
// Terminal=false and the marker, each text escaped as a value. Control
// characters but tab, and bytes that are not UTF-8, are refused: a launcher
// that would start hibiopen with other bytes is never written.
EntryText desktop_entry_text(const LauncherEntry& entry);

// Whether text is an entry that hibiopen wrote: its group [Desktop Entry]
// holds the marker with the value true and a Name. Gives that Name, its
// escapes read.
std::optional<std::string> launcher_name_in(std::string_view text);

enum class LauncherOutcome {
  Written,       // a new launcher
  Replaced,      // the one that hibiopen wrote for the same name, updated
  NotOurs,       // refused: a file of that name that hibiopen did not write
                 // (or one it cannot read) is in the way, and stays as it is
  OtherName,     // refused: hibiopen wrote that file for another name
  FolderFailed,  // a folder could not be made (error)
  WriteFailed,   // the launcher could not be written (error); nothing of the
                 // attempt is left, and a launcher it was to replace stays
  Contended,     // other hibiopen runs kept taking and removing its place
};

struct LauncherResult {
  LauncherOutcome outcome;
  int error;               // errno, with FolderFailed and WriteFailed
  std::string path;        // the launcher's path: the one written, or the file
                           // in the way
  std::string other_name;  // with OtherName: the name that file is for
  std::string folder;      // with FolderFailed: the folder that could not be
                           // made, or that is no folder
};

// Writes text, the entry of the launcher called name (UTF-8), into folder as
// launcher_file_name(name), making the folder and each missing folder above
// it with mode 0700, as the user's data folders are made. The entry is written
// beside under a temporary name, flushed to disk, given the mode that the
// umask leaves of 0666 and then renamed into place, so that a reader never
// sees part of it; a new launcher never takes the place of a file that
// appears meanwhile. A file in the way is replaced only when hibiopen wrote
// it for the same name, another hibiopen run making the same launcher at the
// same time among them.
LauncherResult write_launcher(const std::string& folder, const std::string& name,
                              const std::string& text);

}  // namespace hibiopen::platform::posix
