// The desktop entry of a launcher in the applications menu, which
// hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN writes:
// it starts hibiopen again with the very arguments after NAME, in the folder
// it was made in. The entry's text alone, made and read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hibiopen::cli {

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

}  // namespace hibiopen::cli
