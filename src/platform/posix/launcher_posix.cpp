#include "platform/posix/launcher_posix.h"

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/desktop_entry_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/shell_open_posix.h"
#include "platform/posix/shell_words_posix.h"
#include "platform/posix/text_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {
namespace {

constexpr char kLauncherOption[] = "--launcher";

// TRANSLATORS: hibiopen --launcher without a name, a selector and a pattern.
// NAME, SELECTOR, APPLICATION, ARGUMENT and PATTERN as in hibiopen --help.
constexpr char kLauncherUsage[] =
    N_("Usage: hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'\n"
       "Makes a launcher called NAME in the applications menu, which runs the command\n"
       "after NAME in the current folder. See hibiopen(1).");
constexpr char kWritten[] =
    // TRANSLATORS: the launcher was written. %s: its name, the file written,
    // and the file again as a shell takes it. The last line is a command to
    // type as it stands.
    N_("hibiopen: the launcher \"%s\" is in the applications menu: %s\n"
       "To remove it:\n"
       "  rm %s");
constexpr char kReplaced[] =
    // TRANSLATORS: the launcher of that name was written again. %s: its
    // name, the file written, and the file again as a shell takes it.
    N_("hibiopen: the launcher \"%s\" is updated: %s\n"
       "To remove it:\n"
       "  rm %s");
constexpr char kNotOurs[] =
    // TRANSLATORS: %s is a file that hibiopen did not write.
    N_("hibiopen: %s is in the way: hibiopen did not write it, and leaves it as it is.\n"
       "Give the launcher another name. Nothing was written.");
constexpr char kOtherName[] =
    // TRANSLATORS: %s: a file, the name of the launcher that hibiopen wrote
    // there, and the file again as a shell takes it.
    N_("hibiopen: %s is the launcher \"%s\".\n"
       "Give this one another name, or remove that one first:\n"
       "  rm %s\n"
       "Nothing was written.");
constexpr char kFolderFailed[] =
    // TRANSLATORS: %s: a folder, and the system's reason.
    N_("hibiopen: the folder %s could not be made: %s. Nothing was written.");
constexpr char kWriteFailed[] =
    // TRANSLATORS: %s: a file, and the system's reason.
    N_("hibiopen: the launcher %s could not be written: %s. Nothing was written.");
constexpr char kNoFolder[] =
    N_("hibiopen: there is no folder for launchers: neither XDG_DATA_HOME nor HOME names an "
       "absolute folder. Nothing was written.");
constexpr char kBadName[] =
    // TRANSLATORS: the launcher's name is empty, holds a control character
    // or is not text of the locale's code set.
    N_("hibiopen: a launcher's name must be one line of text, in the characters of the "
       "locale. Nothing was written.");
constexpr char kCannotHold[] =
    // TRANSLATORS: %s names what a desktop entry cannot hold: "the current
    // folder", "hibiopen's own path", or an argument (see "argument %d,
    // %s").
    N_("hibiopen: %s holds a control character or bytes that are not UTF-8, which a "
       "desktop entry cannot hold. Nothing was written.");
// TRANSLATORS: see "hibiopen: %s holds a control character ...".
constexpr char kTheFolder[] = N_("the current folder");
// TRANSLATORS: see "hibiopen: %s holds a control character ...".
constexpr char kTheProgram[] = N_("hibiopen's own path");
// TRANSLATORS: see "hibiopen: %s holds a control character ..."; %d is the
// argument's number after the name (1 for the selector).
constexpr char kTheArgument[] = N_("argument %d after the name");

// The run that makes a launcher: its name, and the command after the name,
// the program's own name first.
struct Launcher {
  const char* name;
  int argument_count;
  char** arguments;
};
Launcher launcher = {nullptr, 0, nullptr};

// Writes format with up to three texts in it on standard output (error
// false) or standard error, ending in a line feed.
void say(bool error, const char* format, const char* a, const char* b = "", const char* c = "") {
  const std::size_t size =
      std::strlen(format) + std::strlen(a) + std::strlen(b) + std::strlen(c) + 32;
  char* text = static_cast<char*>(std::malloc(size));
  if (text == nullptr) {
    return;
  }
  format_into(text, size, format, a, b, c);
  if (error) {
    write_error_text(text);
  } else {
    // The launcher is written whatever becomes of the words that say so.
    write_output_text(text);
  }
  std::free(text);
}

// Says what came of write_launcher, and returns the exit status.
int report(const LauncherResult& result, const char* name) {
  const char* path = result.path != nullptr ? result.path : "";
  const std::string word = shell_word_where_needed(path);
  const char* typed = word.c_str();
  int status = kExitNothingToOpen;
  switch (result.outcome) {
    case LauncherOutcome::Written:
    case LauncherOutcome::Replaced:
      say(false, _(result.outcome == LauncherOutcome::Written ? kWritten : kReplaced), name, path,
          typed);
      status = kExitSuccess;
      break;
    case LauncherOutcome::NotOurs:
      say(true, _(kNotOurs), path);
      break;
    case LauncherOutcome::OtherName:
      say(true, _(kOtherName), path, result.other_name != nullptr ? result.other_name : "", typed);
      break;
    case LauncherOutcome::FolderFailed:
      say(true, _(kFolderFailed), path, error_text(result.error));
      break;
    case LauncherOutcome::WriteFailed:
      say(true, _(kWriteFailed), path, error_text(result.error));
      break;
  }
  return status;
}

// Says which part of the entry cannot be written; the exit status.
int refuse_entry(const EntryText& entry) {
  if (entry.fault == EntryFault::NoMemory) {
    return kExitNothingToOpen;
  }
  if (entry.fault == EntryFault::Name) {
    say(true, _(kBadName), "");
    return kExitUsage;
  }
  char argument[64];
  const char* what = _(entry.fault == EntryFault::Folder ? kTheFolder : kTheProgram);
  if (entry.fault == EntryFault::Argument) {
    format_into(argument, sizeof argument, _(kTheArgument), entry.argument + 1);
    what = argument;
  }
  say(true, _(kCannotHold), what);
  return kExitUsage;
}

}  // namespace

bool asks_for_launcher(int argc, char* const* argv) {
  return argc >= 2 && same_text(argv[1], kLauncherOption);
}

char** begin_launcher(int argc, char** argv, int* argument_count, int* exit_status) {
  keep_messages_on_terminal();
  // --launcher NAME SELECTOR PATTERN at least.
  if (argc < 5) {
    write_error_text(_(kLauncherUsage));
    *exit_status = kExitUsage;
    return nullptr;
  }
  // The program's name, then what follows the name, and the terminating
  // nullptr: held for the run, reachable to the end.
  char** arguments =
      static_cast<char**>(std::malloc(static_cast<std::size_t>(argc - 1) * sizeof(char*)));
  if (arguments == nullptr) {
    *exit_status = kExitNothingToOpen;
    return nullptr;
  }
  arguments[0] = argv[0];
  for (int i = 3; i <= argc; ++i) {
    arguments[i - 2] = argv[i];
  }
  std::free(launcher.arguments);
  launcher = {argv[2], argc - 2, arguments};
  *argument_count = launcher.argument_count;
  return arguments;
}

bool making_launcher() {
  return launcher.name != nullptr;
}

int make_launcher(const ShellRequest& request) {
  // Whatever the launcher would start must be there now.
  const int found = find_what_to_start(request);
  if (found != kExitSuccess) {
    return found;
  }
  // The C locale says nothing of the bytes beyond ASCII; what a user types
  // there is taken as UTF-8, which the entry must be anyway.
  const char* codeset = locale_codeset();
  if (same_text(codeset, kAsciiCodeset)) {
    codeset = kUtf8Codeset;
  }
  char* name = nullptr;
  if (launcher_name(launcher.name, codeset, &name) != NameFault::None) {
    say(true, _(kBadName), "");
    return kExitUsage;
  }
  char program[PATH_MAX];
  const ssize_t program_size = readlink("/proc/self/exe", program, sizeof program - 1);
  program[program_size > 0 ? program_size : 0] = '\0';
  // The current folder's absolute path, as the system keeps it.
  char folder[PATH_MAX];
  const ssize_t folder_size = readlink("/proc/self/cwd", folder, sizeof folder - 1);
  folder[folder_size > 0 ? folder_size : 0] = '\0';
  char* comment = launcher_comment(launcher.arguments[launcher.argument_count - 1], codeset);
  const LauncherEntry entry = {name,   comment != nullptr ? comment : "", program,
                               folder, launcher.argument_count - 1,       launcher.arguments + 1};
  const EntryText text = desktop_entry_text(entry);
  int status = kExitNothingToOpen;
  if (text.fault != EntryFault::None) {
    status = refuse_entry(text);
  } else {
    char* applications = applications_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (applications == nullptr) {
      say(true, _(kNoFolder), "");
    } else {
      const LauncherResult result = write_launcher(applications, name, text.text);
      status = report(result, launcher.name);
      std::free(result.path);
      std::free(result.other_name);
    }
    std::free(applications);
  }
  std::free(text.text);
  std::free(comment);
  std::free(name);
  return status;
}

}  // namespace hibiopen::platform::posix
