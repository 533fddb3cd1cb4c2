// Every service the program asks of the operating system.
//
// The program links one real layer behind this header (POSIX or Win32); the
// tests link a recording fake. All texts are byte strings in the ANSI code
// page (code page 932 for the program's own texts); only the layer behind this
// header converts them into what a screen shows.
#pragma once

#include <cstddef>

#include "base/lead_bytes.h"

namespace hibiopen::platform {

// The lead bytes of the ANSI code page the process works in; none when it is
// a single-byte code page or UTF-8.
const LeadBytes& lead_bytes();

// The process's exit statuses, the same on both programs, so that a script
// or a shell (hibiopen ... && echo opened; start /wait on Windows) can tell a
// file opened from nothing opened and from a command line to mend.
inline constexpr int kExitSuccess = 0;  // answered, a file opened, a program started
inline constexpr int kExitNothingToOpen =
    1;                                // neither today's nor yesterday's file, a failed search
inline constexpr int kExitUsage = 2;  // the command line is wrong
inline constexpr int kExitNotStartable = 126;  // the program was found but could not be started
inline constexpr int kExitNotFound = 127;      // no such program or file (on Linux, or no opener)

// The raw command line as the system hands it to a program that splits it
// itself, the program's own name first, for the start-up rule that finds the
// command tail in it: GetCommandLineA on Windows. The Linux program receives
// its arguments already split, and its front end (src/cli/) makes the tail of
// them itself. The text stays valid until the process exits.
const char* command_line();

struct CivilDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// Reads the clock once and gives today's date in the process's local time.
// Returns false when the clock has no local date.
bool local_today(CivilDate* today);

enum class FileStatus { Found, NotFound, Error };

// Asks the file system whether a directory entry (file or directory, hidden
// ones included) is named by path, relative to the current directory. Error
// means that the entry exists but its time stamps cannot be read as local time.
FileStatus find_entry(const char* path);

// Message box styles used by the program.
inline constexpr unsigned kStyleOk = 0x00;        // OK button, no icon
inline constexpr unsigned kStyleIconHand = 0x10;  // OK button, stop icon

// One message box: code page 932 text and caption, the style of the box, and
// the same message in plain English words (ASCII), which a layer shows
// instead where the system cannot draw Japanese (Windows) or the user reads
// another language (Linux).
struct MessageTexts {
  const char* text;
  const char* caption;
  unsigned style;
  const char* english_text;
  const char* english_caption;
  // The about box, whose usage example is Windows' command line: a platform
  // whose programs are started otherwise shows its own usage instead.
  bool about;
};

// Shows a modal message box with no owner window and returns when it is
// dismissed.
void show_message_box(const MessageTexts& message);

// One request to the shell's open operation, as the run decided it: what to
// open or start, and with what. Each platform layer makes of it what its
// system takes: Windows a file and a parameter text (ShellExecuteEx), POSIX
// an argument vector.
struct ShellRequest {
  // Token 2 as written, quotes included: the program to start, or a document
  // to open; nullptr with two tokens, when the target itself is opened.
  const char* application;
  // Tokens 3 to n - 1 as written, each NUL-terminated, back to back:
  // argument_count of them.
  const char* arguments;
  int argument_count;
  // The target, quotes included.
  const char* target;
  // The target by the rule of the test path (a leading quote and the last
  // byte removed): the very name that the file-status query tested; and
  // whether it found it, false for a pattern without '*', which nothing
  // tested.
  const char* target_path;
  bool found;
};

// Hands the request to the shell. Returns the exit status of the run: 0 when
// what was asked for was opened or started, kExitNotFound or
// kExitNotStartable when it could not be (after the platform, or its shell,
// has said so), and where the platform waits for the program it started (on
// Linux, at a terminal) that program's own status.
int shell_open(const ShellRequest& request);

}  // namespace hibiopen::platform
