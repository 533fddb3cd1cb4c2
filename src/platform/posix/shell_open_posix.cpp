#include "platform/posix/shell_open_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/platform.h"
#include "platform/posix/descriptor_posix.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/process_posix.h"
#include "platform/posix/programs_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform {
namespace {

// A program that exists but whose interpreter (the path on its "#!" line,
// given as a length and its bytes) or program loader does not.
// TRANSLATORS: after "hibiopen: NAME: ", for a script that exists but whose
// interpreter (the program named on its #! line, here %.*s) does not.
constexpr char kInterpreterMissing[] = N_("its interpreter %.*s was not found");
// TRANSLATORS: after "hibiopen: NAME: ", for a program that exists but
// whose program loader (the dynamic linker it names) does not.
constexpr char kLoaderMissing[] = N_("the program loader it needs was not found");

}  // namespace

namespace posix {

std::string remove_quotes(std::string_view text) {
  std::string unquoted(text);
  std::erase(unquoted, '"');
  return unquoted;
}

std::vector<std::string> make_argv(std::string_view program, const char* arguments,
                                   int argument_count, std::string_view last) {
  std::vector<std::string> argv;
  argv.reserve(static_cast<std::size_t>(argument_count) + 2);
  argv.emplace_back(program);
  for (int i = 0; i < argument_count; ++i) {
    // Most arguments hold no quote, and are taken as they are: one look finds
    // the first quote or the end.
    const char* const stop = strchrnul(arguments, '"');
    if (*stop == '\0') {
      argv.emplace_back(arguments, stop);
      arguments = stop + 1;
    } else {
      const std::string_view argument = arguments;
      argv.push_back(remove_quotes(argument));
      arguments += argument.size() + 1;
    }
  }
  argv.emplace_back(last);
  return argv;
}

int exit_status_of(int wait_status) {
  if (WIFEXITED(wait_status)) {
    return WEXITSTATUS(wait_status);
  }
  return WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : kExitNotStartable;
}

std::string missing_interpreter_reason(const char* path) {
  // The first line of a script: "#!", blanks, the interpreter's path.
  char start[256] = {};
  const Descriptor fd(open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() >= 0) {
    while (read(fd.get(), start, sizeof start - 1) < 0 && errno == EINTR) {
    }
  }
  std::string_view line = start;
  if (!line.starts_with("#!")) {
    return _(kLoaderMissing);
  }
  line.remove_prefix(2);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  const std::string_view interpreter = line.substr(0, line.find_first_of(" \t\r\n"));
  return formatted(_(kInterpreterMissing), static_cast<int>(interpreter.size()),
                   interpreter.data());
}

std::string launch_name(std::string_view path, bool entry) {
  // An entry is handed over as a path that no opener or program can take for
  // an address ("C:\\LOG\\x.TXT", "backup:x.log") or an option ("-x.log"):
  // a relative one gets "./" in front. An untested name stays as written, so
  // that an address still reaches the opener; only a leading '-' is guarded.
  const bool dot_slash =
      entry ? !path.starts_with('/') && !path.starts_with("./") && !path.starts_with("../")
            : path.starts_with('-');
  return dot_slash ? "./" + std::string(path) : std::string(path);
}

}  // namespace posix

namespace {

using posix::_;

// The POSIX layer's own words for what it could not do, translated where
// they are said.
constexpr char kNoOpener[] =
    // TRANSLATORS: a file was found, and no program to open it with:
    // hibiopen opens files with xdg-open, from the package xdg-utils.
    N_("hibiopen: xdg-open not found: opening a file needs xdg-open (package xdg-utils)");
// TRANSLATORS: after "hibiopen: NAME: ", for an application named on the
// command line that is neither a program nor an existing file.
constexpr char kNoSuchProgram[] = N_("no such program or file");

// The words that say that name could not be started, and why, as one line.
std::string not_started(const std::string& name, const std::string& reason) {
  return posix::formatted("hibiopen: %s: %s", !name.empty() ? name.c_str() : "\"\"",
                          reason.c_str());
}

// Starts the program at path with argv, as if typed at the terminal (see
// posix::Wait::AsTyped): at a terminal the run waits for it and returns its
// exit status; otherwise the status is 0 once it started. A program that
// cannot be started is reported: it was found, so the status is
// kExitNotStartable, as a shell gives it.
int start(const std::string& path, const std::vector<std::string>& argv) {
  posix::ProgramOptions options;
  options.wait = posix::Wait::AsTyped;
  const posix::ProgramRun run = posix::run_program(path, argv, options);
  if (run.error == ENOENT && access(path.c_str(), F_OK) == 0) {
    // The program is there: what execve did not find is what it needs.
    posix::report_failure(not_started(argv[0], posix::missing_interpreter_reason(path.c_str())));
  } else if (run.error != 0) {
    posix::report_failure(not_started(argv[0], posix::error_text(run.error)));
  }
  if (run.error != 0) {
    return kExitNotStartable;
  }
  if (!run.waited) {
    return kExitSuccess;
  }
  return run.wait_status ? posix::exit_status_of(*run.wait_status) : kExitNotStartable;
}

// The desktop's opener, the one program that opens any file or address.
constexpr char kOpener[] = "xdg-open";

// Finds the opener on the absolute elements of PATH.
std::optional<std::string> find_opener() {
  return posix::find_on_path(kOpener, posix::PathSearch::AbsoluteOnly);
}

// Opens name with the desktop's opener: a document or folder that exists
// (entry), or an untested name as written. Returns the exit status.
int open_with_opener(std::string_view name, bool entry) {
  const std::optional<std::string> opener = find_opener();
  if (!opener) {
    posix::report_failure(_(kNoOpener));
    return kExitNotFound;
  }
  return start(*opener, {kOpener, posix::launch_name(name, entry)});
}

}  // namespace

int posix::find_what_to_start(const ShellRequest& request, std::string* missing) {
  bool opener = request.application == nullptr;
  if (!opener) {
    const std::string application = remove_quotes(request.application);
    const AppKind kind = classify_application(application).kind;
    if (kind == AppKind::Missing) {
      *missing = not_started(application, _(kNoSuchProgram));
      return kExitNotFound;
    }
    opener = kind == AppKind::Document;
  }
  if (opener && !find_opener()) {
    *missing = _(kNoOpener);
    return kExitNotFound;
  }
  return kExitSuccess;
}

int shell_open(const ShellRequest& request) {
  if (request.application == nullptr) {
    return open_with_opener(request.target_path, request.found);
  }
  const std::string application = posix::remove_quotes(request.application);
  const posix::Application classified = posix::classify_application(application);
  switch (classified.kind) {
    case posix::AppKind::Program:
      return start(classified.path,
                   posix::make_argv(application, request.arguments, request.argument_count,
                                    posix::launch_name(request.target_path, request.found)));
    case posix::AppKind::Document:
      // A document in the application's place is opened with its program,
      // as the Windows shell opens it.
      return open_with_opener(application, true);
    case posix::AppKind::Missing:
      posix::report_failure(not_started(application, _(kNoSuchProgram)));
      return kExitNotFound;
  }
  return kExitNotStartable;
}

}  // namespace hibiopen::platform
