#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/programs_posix.h"
#include "platform/posix/shell_open_posix.h"
#include "platform/posix/text_posix.h"
#include "platform/posix/translation_posix.h"

extern char** environ;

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

char* remove_quotes(char* out, const char* text) {
  char* put = out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '"') {
      *put++ = *p;
    }
  }
  *put = '\0';
  return out;
}

char** make_argv(const char* program, const char* arguments, int argument_count, const char* last) {
  // The pointers, then the texts: the program, the arguments that hold a
  // double quote, without it (an argument never grows when its quotes go),
  // and the last, each with a terminator.
  const std::size_t count = static_cast<std::size_t>(argument_count);
  const std::size_t program_size = std::strlen(program) + 1;
  std::size_t arguments_size = 0;
  for (int i = 0; i < argument_count; ++i) {
    arguments_size += std::strlen(arguments + arguments_size) + 1;
  }
  const std::size_t pointers_size = (count + 3) * sizeof(char*);
  char* block = static_cast<char*>(
      std::malloc(pointers_size + program_size + arguments_size + std::strlen(last) + 1));
  if (block == nullptr) {
    return nullptr;
  }
  char** argv = reinterpret_cast<char**>(block);
  char* put = block + pointers_size;
  std::size_t n = 0;
  argv[n++] = put;
  put = copy_text(put, program) + 1;
  // One pass over the arguments' bytes: an argument without a double quote
  // is used where it stands; one with a quote is copied without its quotes.
  const char* const end = arguments + arguments_size;
  for (const char* read = arguments; read < end && n <= count; ++read) {
    const char* const start = read;
    // Bytes above the double quote, the most of every argument, are passed
    // over; a terminator ends the argument, or a quote.
    for (;; ++read) {
      while (static_cast<unsigned char>(*read) > '"') {
        ++read;
      }
      if (*read == '\0' || *read == '"') {
        break;
      }
    }
    if (*read == '\0') {
      argv[n++] = const_cast<char*>(start);
      continue;
    }
    argv[n++] = remove_quotes(put, start);
    put += std::strlen(put) + 1;
    read += std::strlen(read);
  }
  argv[n++] = put;
  copy_text(put, last);
  argv[n] = nullptr;
  return argv;
}

int exit_status_of(int wait_status) {
  if (WIFEXITED(wait_status)) {
    return WEXITSTATUS(wait_status);
  }
  return WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : kExitNotStartable;
}

void missing_interpreter_reason(const char* path, char* reason, std::size_t reason_size) {
  // The first line of a script: "#!", blanks, the interpreter's path.
  char start[256] = {};
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) {
    ssize_t got;
    while ((got = read(fd, start, sizeof start - 1)) < 0 && errno == EINTR) {
    }
    close(fd);
  }
  if (start[0] == '#' && start[1] == '!') {
    const char* interpreter = start + 2;
    while (*interpreter == ' ' || *interpreter == '\t') {
      ++interpreter;
    }
    const int size = static_cast<int>(span_until(interpreter, " \t\r\n"));
    format_into(reason, reason_size, _(kInterpreterMissing), size, interpreter);
  } else {
    format_into(reason, reason_size, "%s", _(kLoaderMissing));
  }
}

std::string launch_name(const char* path, bool entry) {
  // An entry is handed over as a path that no opener or program can take for
  // an address ("C:\\LOG\\x.TXT", "backup:x.log") or an option ("-x.log"):
  // a relative one gets "./" in front. An untested name stays as written, so
  // that an address still reaches the opener; only a leading '-' is guarded.
  const bool dot_slash =
      entry ? path[0] != '/' && !starts_with(path, "./") && !starts_with(path, "../")
            : path[0] == '-';
  return dot_slash ? std::string("./") + path : std::string(path);
}

void prepare_to_wait_for_programs() {
  struct sigaction current = {};
  if (sigaction(SIGCHLD, nullptr, &current) == 0 &&
      (current.sa_handler == SIG_IGN || (current.sa_flags & SA_NOCLDWAIT) != 0)) {
    // Zero-initialised, the action's mask is the empty set.
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &defaults, nullptr);
  }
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
std::string not_started(const char* name, const char* reason) {
  return posix::formatted("hibiopen: %s: %s", name[0] != '\0' ? name : "\"\"", reason);
}

// Says that name could not be started, and why.
void report_not_started(const char* name, const char* reason) {
  posix::report_failure(not_started(name, reason).c_str());
}

// A signal handler that does nothing: see start().
void let_pass(int) {}

// Ends the process by signal_number, with the signal's default action, as
// the program it waited for ended: a shell that started hibiopen sees it
// interrupted, and a script stops at Ctrl-C as it would had it started the
// program itself (an exit status of 130 would tell it that the interrupt was
// handled). A quit leaves no core file of hibiopen's own.
[[noreturn]] void end_by(int signal_number) {
  if (signal_number == SIGQUIT) {
    struct rlimit core = {};
    if (getrlimit(RLIMIT_CORE, &core) == 0) {
      core.rlim_cur = 0;
      setrlimit(RLIMIT_CORE, &core);
    }
  }
  struct sigaction defaults = {};
  defaults.sa_handler = SIG_DFL;
  sigaction(signal_number, &defaults, nullptr);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal_number);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

// Starts the program at path with argv. At a terminal the run waits for it,
// as if it had been typed there, and returns its exit status; otherwise it
// runs in a session of its own, the run ends at once, and the status is 0. A
// program that cannot be started is reported: it was found, so the status is
// kExitNotStartable, as a shell gives it.
int start(const char* path, char* const* argv) {
  const bool at_terminal = isatty(STDIN_FILENO) == 1;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  struct sigaction old_int = {};
  struct sigaction old_quit = {};
  if (at_terminal) {
    // Ctrl-C and Ctrl-\ are for the program at the terminal, not for us:
    // caught here by a handler that does nothing, they pass us by, and the
    // program, whose execve resets every caught signal, gets them with their
    // default effect. Whoever started us may have had them ignored, as a
    // script with trap '' INT does: then they stay ignored, for both. (The
    // mask of a zero-initialised action is the empty set.)
    struct sigaction pass = {};
    pass.sa_handler = let_pass;
    sigaction(SIGINT, nullptr, &old_int);
    sigaction(SIGQUIT, nullptr, &old_quit);
    if (old_int.sa_handler != SIG_IGN) {
      sigaction(SIGINT, &pass, nullptr);
    }
    if (old_quit.sa_handler != SIG_IGN) {
      sigaction(SIGQUIT, &pass, nullptr);
    }
  } else {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  }
  pid_t pid;
  const int error = posix_spawn(&pid, path, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  int status = kExitSuccess;
  if (error == 0 && at_terminal) {
    int wait_status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &wait_status, 0)) == -1 && errno == EINTR) {
    }
    status = waited == pid ? posix::exit_status_of(wait_status) : kExitNotStartable;
    // Interrupted or quit from the terminal, the program ended by the
    // signal: so does hibiopen, unless whoever started it ignores that
    // signal.
    if (waited == pid && WIFSIGNALED(wait_status)) {
      const int signal_number = WTERMSIG(wait_status);
      if ((signal_number == SIGINT && old_int.sa_handler != SIG_IGN) ||
          (signal_number == SIGQUIT && old_quit.sa_handler != SIG_IGN)) {
        end_by(signal_number);
      }
    }
  }
  if (at_terminal) {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
  }
  if (error == ENOENT && access(path, F_OK) == 0) {
    // The program is there: what execve did not find is what it needs.
    char reason[512];
    posix::missing_interpreter_reason(path, reason, sizeof reason);
    report_not_started(argv[0], reason);
  } else if (error != 0) {
    report_not_started(argv[0], posix::error_text(error));
  }
  return error == 0 ? status : kExitNotStartable;
}

// The desktop's opener, the one program that opens any file or address.
constexpr char kOpener[] = "xdg-open";

// Finds the opener on the absolute elements of PATH.
bool find_opener(char* path, std::size_t path_size) {
  return posix::find_on_path(kOpener, posix::PathSearch::AbsoluteOnly, path, path_size);
}

// Opens name with the desktop's opener: a document or folder that exists
// (entry), or an untested name as written. Returns the exit status.
int open_with_opener(const char* name, bool entry) {
  char opener[PATH_MAX];
  if (!find_opener(opener, sizeof opener)) {
    posix::report_failure(_(kNoOpener));
    return kExitNotFound;
  }
  std::string argument = posix::launch_name(name, entry);
  char* argv[] = {const_cast<char*>(kOpener), argument.data(), nullptr};
  return start(opener, argv);
}

// The application of a request without its double quotes, in a new text to
// release with free(); nullptr without memory.
char* unquoted_application(const ShellRequest& request) {
  char* application = static_cast<char*>(std::malloc(std::strlen(request.application) + 1));
  return application != nullptr ? posix::remove_quotes(application, request.application) : nullptr;
}

}  // namespace

int posix::find_what_to_start(const ShellRequest& request, std::string* missing) {
  char path[PATH_MAX];
  bool opener = request.application == nullptr;
  if (!opener) {
    char* application = unquoted_application(request);
    if (application == nullptr) {
      return kExitNotStartable;
    }
    const AppKind kind = classify_application(application, path, sizeof path);
    if (kind == AppKind::Missing) {
      *missing = not_started(application, _(kNoSuchProgram));
    }
    std::free(application);
    if (kind == AppKind::Missing) {
      return kExitNotFound;
    }
    opener = kind == AppKind::Document;
  }
  if (opener && !find_opener(path, sizeof path)) {
    *missing = _(kNoOpener);
    return kExitNotFound;
  }
  return kExitSuccess;
}

int shell_open(const ShellRequest& request) {
  if (request.application == nullptr) {
    return open_with_opener(request.target_path, request.found);
  }
  char* application = unquoted_application(request);
  if (application == nullptr) {
    return kExitNotStartable;
  }
  char program[PATH_MAX];
  int status = kExitNotStartable;
  switch (posix::classify_application(application, program, sizeof program)) {
    case posix::AppKind::Program: {
      const std::string last = posix::launch_name(request.target_path, request.found);
      char** argv =
          posix::make_argv(application, request.arguments, request.argument_count, last.c_str());
      if (argv != nullptr) {
        status = start(program, argv);
      }
      std::free(argv);
      break;
    }
    case posix::AppKind::Document:
      // A document in the application's place is opened with its program,
      // as the Windows shell opens it.
      status = open_with_opener(application, true);
      break;
    case posix::AppKind::Missing:
      report_not_started(application, _(kNoSuchProgram));
      status = kExitNotFound;
      break;
  }
  std::free(application);
  return status;
}

}  // namespace hibiopen::platform
