// Launchers in the applications menu: the desktop entry that
// hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] PATTERN writes
// for the current user, which starts hibiopen again with the very arguments
// after NAME, in the folder it was made in.
#pragma once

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
TextFault entry_text_fault(const char* text, bool tab_allowed);

// One argument of the Exec command line, before the value's string escapes
// (escape_value): as it stands when it is not empty and holds only ASCII
// letters, digits, - _ . / , : + = @ % and bytes of multi-byte characters;
// otherwise in double quotes, with each double quote, backtick, dollar sign
// and backslash after a backslash. A percent sign is written %% in both.
// Quoting more than the reserved characters keeps away every launcher that
// reads [, {, ! and the like as a shell would. A new text to release with
// free(); nullptr without memory.
char* exec_argument(const char* argument);

// The Exec command line: the program, then each argument, each written by
// exec_argument and one space before each argument. A new text to release
// with free(); nullptr without memory.
char* exec_command_line(const char* program, int argument_count, const char* const* arguments);

// A value as a desktop entry holds it: each backslash written \\, a newline
// \n, a tab \t, a carriage return \r, and the spaces that start or end it \s,
// since readers drop white space around the '=' and at the end of a line. A
// new text to release with free(); nullptr without memory.
char* escape_value(const char* value);

// Why a launcher's name is refused.
enum class NameFault {
  None,
  Empty,
  ControlCharacter,  // a tab among them: a name is one line of the menu
  NotConvertible,    // not text of its code set, or nothing UTF-8 can hold
};

// A launcher's name in UTF-8, from name in the code set codeset (as
// locale_codeset() gives it: the bytes a user typed). With None, *utf8
// receives a new text to release with free(). NotConvertible also without
// memory.
NameFault launcher_name(const char* name, const char* codeset, char** utf8);

// A launcher's Comment in UTF-8: kLauncherComment in the user's language with
// pattern (in the code set codeset, as typed) in it, converted; in English
// when the translation cannot be. A new text to release with free(); nullptr
// without memory.
char* launcher_comment(const char* pattern, const char* codeset);

// The folder of the current user's launchers, from the values of
// XDG_DATA_HOME and HOME (nullptr when unset): XDG_DATA_HOME/applications
// when it is an absolute path, else HOME/.local/share/applications. nullptr
// when HOME is not absolute either (unset, empty, relative), or without
// memory. A new text to release with free().
char* applications_folder(const char* xdg_data_home, const char* home);

// The file name of a launcher from its UTF-8 name: hibiopen-SLUG.desktop,
// where SLUG holds the name's ASCII letters (lowercased) and digits, every
// run of other bytes between them one '-', at most 64 bytes; for a name
// without an ASCII letter or digit (a Japanese name), eight hexadecimal
// digits of a hash of its bytes, the same in every run. A new text to release
// with free(); nullptr without memory.
char* launcher_file_name(const char* name);

// What a launcher's entry is made of. Each text is a NUL-terminated byte
// string.
struct LauncherEntry {
  const char* name;     // UTF-8, from launcher_name
  const char* comment;  // UTF-8, from launcher_comment
  const char* program;  // hibiopen's absolute path (readlink /proc/self/exe)
  const char* folder;   // the absolute folder the launcher runs in
  int argument_count;   // the command line after NAME
  const char* const* arguments;
};

// Which part of a LauncherEntry cannot be written.
enum class EntryFault {
  None,
  Name,      // empty, or not UTF-8 without control characters
  Comment,   // not UTF-8 without control characters but tab
  Program,   // not absolute, or holds '=' (which no Exec program may) or '%'
             // (which GLib's launchers look for on disk as %%)
  Folder,    // not absolute
  Argument,  // the argument that EntryText::argument names
  NoMemory,
};

struct EntryText {
  EntryFault fault;
  TextFault why;  // for Name, Comment, Program, Folder and Argument: the
                  // fault of that text, None when it is the rule above
  int argument;   // with Argument: its index in LauncherEntry::arguments
  char* text;     // with None: the entry, to release with free()
};

// The whole entry: Type=Application, Name, Comment (left out when it reads
// as the Name, which desktop-file-validate warns of), Exec (the program and
// the arguments, quoted), Path (the folder), Icon=hibiopen, Terminal=false
// and the marker, each text escaped as a value. Control characters but tab,
// and bytes that are not UTF-8, are refused: a launcher that would start
// hibiopen with other bytes is never written.
EntryText desktop_entry_text(const LauncherEntry& entry);

// Whether text is an entry that hibiopen wrote: its group [Desktop Entry]
// holds the marker with the value true and a Name. With true, *name receives
// that Name, its escapes read, in a new text to release with free(); false
// also without memory.
bool launcher_name_in(const char* text, char** name);

enum class LauncherOutcome {
  Written,       // a new launcher
  Replaced,      // the one that hibiopen wrote for the same name, updated
  NotOurs,       // refused: a file of that name that hibiopen did not write
                 // (or one it cannot read) is in the way, and stays as it is
  OtherName,     // refused: hibiopen wrote that file for another name
  FolderFailed,  // the folder could not be made (error)
  WriteFailed,   // the launcher could not be written (error); nothing of the
                 // attempt is left, and a launcher it was to replace stays
};

struct LauncherResult {
  LauncherOutcome outcome;
  int error;         // errno, with FolderFailed and WriteFailed
  char* path;        // the launcher's path: the one written, or the file in
                     // the way (release with free(); nullptr without memory)
  char* other_name;  // with OtherName: the name that file is for (free())
};

// Writes text, the entry of the launcher called name (UTF-8), into folder as
// launcher_file_name(name), making the folder and each missing folder above
// it (mode 0755). The entry is written beside under a temporary name, flushed
// to disk, given mode 0644 and then renamed into place, so that a reader
// never sees part of it; a new launcher never takes the place of a file that
// appears meanwhile. A file in the way is replaced only when hibiopen wrote it
// for the same name.
LauncherResult write_launcher(const char* folder, const char* name, const char* text);

}  // namespace hibiopen::platform::posix
