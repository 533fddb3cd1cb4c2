#include "cli/launcher.h"

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "cli/desktop_entry.h"
#include "cli/launcher_file.h"
#include "cli/run.h"
#include "cli/shell_words.h"
#include "platform/posix/encoding_posix.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/shell_open_posix.h"
namespace hibiopen::cli {
namespace {

using platform::kExitNothingToOpen;
using platform::kExitSuccess;
using platform::kExitUsage;
using platform::posix::_;
using platform::posix::error_text;
using platform::posix::formatted;
using platform::posix::kUtf8Codeset;
using platform::posix::write_error_text;
using platform::posix::write_output_text;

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
constexpr char kContended[] =
    // TRANSLATORS: %s is a launcher's file, which other hibiopen runs wrote
    // and removed again while this one was writing it.
    N_("hibiopen: other hibiopen runs kept writing and removing %s meanwhile. Nothing was "
       "written.");
constexpr char kFolderGone[] =
    N_("hibiopen: the current folder no longer exists, so no launcher can run in it. Nothing "
       "was written.");
constexpr char kFolderTooLong[] =
    // TRANSLATORS: %d is the greatest length of a path, in bytes.
    N_("hibiopen: the path of the current folder is longer than %d bytes, more than a launcher "
       "can run in. Nothing was written.");
constexpr char kFolderUnreachable[] =
    // TRANSLATORS: %s: the current folder, and the system's reason why it
    // cannot be entered by its path.
    N_("hibiopen: the current folder %s cannot be entered: %s. Nothing was written.");
constexpr char kProgramEquals[] =
    // TRANSLATORS: %s is hibiopen's own path, which holds an equals sign.
    N_("hibiopen: hibiopen's own path, %s, holds '=', which a desktop entry allows in no "
       "program's path. Nothing was written.");
constexpr char kProgramPercent[] =
    // TRANSLATORS: %s is hibiopen's own path, which holds a percent sign.
    N_("hibiopen: hibiopen's own path, %s, holds '%%', which keeps GLib's launchers from "
       "finding it. Nothing was written.");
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

// Writes format with up to three texts in it on standard output (error
// false) or standard error, ending in a line feed.
void say(bool error, const char* format, const std::string& a = "", const std::string& b = "",
         const std::string& c = "") {
  const std::string text = formatted(format, a.c_str(), b.c_str(), c.c_str());
  if (error) {
    write_error_text(text.c_str());
  } else {
    // The launcher is written whatever becomes of the words that say so.
    write_output_text(text.c_str());
  }
}

// Says what came of write_launcher, and returns the exit status.
int report(const LauncherResult& result, const char* name) {
  const std::string typed = shell_word_where_needed(result.path);
  switch (result.outcome) {
    case LauncherOutcome::Written:
    case LauncherOutcome::Replaced:
      say(false, _(result.outcome == LauncherOutcome::Written ? kWritten : kReplaced), name,
          result.path, typed);
      return kExitSuccess;
    case LauncherOutcome::NotOurs:
      say(true, _(kNotOurs), result.path);
      break;
    case LauncherOutcome::OtherName:
      say(true, _(kOtherName), result.path, result.other_name, typed);
      break;
    case LauncherOutcome::FolderFailed:
      say(true, _(kFolderFailed), result.folder, error_text(result.error));
      break;
    case LauncherOutcome::WriteFailed:
      say(true, _(kWriteFailed), result.path, error_text(result.error));
      break;
    case LauncherOutcome::Contended:
      say(true, _(kContended), result.path);
      break;
  }
  return kExitNothingToOpen;
}

// Says which part of the entry cannot be written; the exit status: 2 for
// the command line's, 1 for hibiopen's own path and the current folder.
int refuse_entry(const EntryText& entry, const LauncherEntry& made) {
  switch (entry.fault) {
    case EntryFault::Name:
      say(true, _(kBadName));
      return kExitUsage;
    case EntryFault::ProgramEquals:
      say(true, _(kProgramEquals), made.program);
      return kExitNothingToOpen;
    case EntryFault::ProgramPercent:
      say(true, _(kProgramPercent), made.program);
      return kExitNothingToOpen;
    case EntryFault::Argument:
      say(true, _(kCannotHold), formatted(_(kTheArgument), entry.argument + 1));
      return kExitUsage;
    case EntryFault::Program:
    case EntryFault::Folder:
      say(true, _(kCannotHold), _(entry.fault == EntryFault::Folder ? kTheFolder : kTheProgram));
      return kExitNothingToOpen;
    case EntryFault::Comment:
    case EntryFault::None:
      break;
  }
  // The Comment is made of the pattern, an argument that the entry holds too.
  say(true, _(kCannotHold), formatted(_(kTheArgument), static_cast<int>(made.arguments.size())));
  return kExitUsage;
}

// The current folder's absolute path, by which a launcher enters it; empty,
// having said why, when there is none: the folder was removed, its path is
// too long to be entered, or a folder on the way may not be entered.
std::string current_folder() {
  std::string path(256, '\0');
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) {
      if (errno == ENAMETOOLONG) {
        write_error_text(formatted(_(kFolderTooLong), PATH_MAX - 1).c_str());
      } else if (errno == ENOENT) {
        say(true, _(kFolderGone));
      } else {
        say(true, _(kFolderUnreachable), ".", error_text(errno));
      }
      return "";
    }
    path.resize(path.size() * 2);
  }
  path.resize(std::strlen(path.c_str()));
  // The path must lead to this very folder, which must let itself be
  // entered, as the launcher will enter it.
  struct stat by_path;
  struct stat here;
  if (stat(path.c_str(), &by_path) != 0 || stat(".", &here) != 0 ||
      access(path.c_str(), X_OK) != 0) {
    if (errno == ENAMETOOLONG) {
      write_error_text(formatted(_(kFolderTooLong), PATH_MAX - 1).c_str());
    } else {
      say(true, _(kFolderUnreachable), path, error_text(errno));
    }
    return "";
  }
  if (by_path.st_dev != here.st_dev || by_path.st_ino != here.st_ino) {
    say(true, _(kFolderGone));
    return "";
  }
  return path;
}

// hibiopen's own absolute path, which the launcher starts.
std::string own_path() {
  std::string path(PATH_MAX, '\0');
  const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
  path.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return path;
}

// The run's own plan of tail, but for files of days to come, none of which
// need exist yet: a plan that ends in a message is refused with it, and
// whatever the launcher would start must be there now. The exit status;
// kExitSuccess when the launcher may be written.
int check_plan(const char* tail, int days) {
  const PlanTexts texts(tail);
  if (!texts.made()) {
    return say_out_of_memory(false);
  }
  const Plan plan = plan_run(tail, search_for(days, Lookup::Names), texts.texts());
  if (!plan.opens) {
    write_plan_message(plan, days);
    return plan.status;
  }
  std::string missing;
  const int status = platform::posix::find_what_to_start(plan.request, &missing);
  if (status != kExitSuccess) {
    write_error_text(missing.c_str());
  }
  return status;
}

}  // namespace

NameFault launcher_name(const char* name, const char* codeset, std::string* utf8) {
  if (name[0] == '\0') {
    return NameFault::Empty;
  }
  const std::optional<std::string> text =
      platform::posix::convert_text(name, codeset, kUtf8Codeset);
  if (!text) {
    return NameFault::NotConvertible;
  }
  // Checked whatever the converter made of it: a name is one line of the
  // menu, and the file holds UTF-8 alone.
  switch (entry_text_fault(*text, false)) {
    case TextFault::None:
      *utf8 = *text;
      return NameFault::None;
    case TextFault::ControlCharacter:
      return NameFault::ControlCharacter;
    case TextFault::NotUtf8:
      break;
  }
  return NameFault::NotConvertible;
}

std::string launcher_comment(const char* pattern, const char* codeset) {
  const std::optional<std::string> text =
      platform::posix::convert_text(formatted(_(kLauncherComment), pattern), codeset, kUtf8Codeset);
  // Otherwise the English words with the pattern's bytes as they are: what
  // the Exec line holds too, where they must be UTF-8 already.
  return text ? *text : formatted(kLauncherComment, pattern);
}

int make_launcher(const char* name, const std::vector<std::string>& arguments, const char* tail,
                  int days) {
  const int status = check_plan(tail, days);
  if (status != kExitSuccess) {
    return status;
  }
  // The C locale says nothing of the bytes beyond ASCII; what a user types
  // there is taken as UTF-8, which the entry must be anyway.
  const char* codeset = platform::posix::locale_codeset();
  if (std::strcmp(codeset, platform::posix::kAsciiCodeset) == 0) {
    codeset = platform::posix::kUtf8Codeset;
  }
  LauncherEntry entry;
  if (launcher_name(name, codeset, &entry.name) != NameFault::None) {
    say(true, _(kBadName));
    return kExitUsage;
  }
  entry.folder = current_folder();
  if (entry.folder.empty()) {
    return kExitNothingToOpen;
  }
  entry.program = own_path();
  entry.comment = launcher_comment(arguments.back().c_str(), codeset);
  entry.arguments = arguments;
  const EntryText text = desktop_entry_text(entry);
  if (text.fault != EntryFault::None) {
    return refuse_entry(text, entry);
  }
  const std::optional<std::string> applications =
      applications_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!applications) {
    say(true, _(kNoFolder));
    return kExitNothingToOpen;
  }
  return report(write_launcher(*applications, entry.name, text.text), name);
}

}  // namespace hibiopen::cli
