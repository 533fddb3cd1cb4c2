#include "platform/posix/process_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/posix/descriptor_posix.h"

extern char** environ;

namespace hibiopen::platform::posix {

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

std::vector<std::string> environment_with(char* const* env,
                                          const std::vector<std::string>& assignments) {
  // Whether an environment entry assigns the variable that assignment does.
  const auto assigned = [&assignments](std::string_view entry) {
    for (const std::string& assignment : assignments) {
      const std::size_t name_size = assignment.find('=');
      if (entry.size() > name_size && entry[name_size] == '=' &&
          entry.compare(0, name_size, assignment, 0, name_size) == 0) {
        return true;
      }
    }
    return false;
  };
  std::vector<std::string> copy;
  for (char* const* entry = env; *entry != nullptr; ++entry) {
    if (!assigned(*entry)) {
      copy.emplace_back(*entry);
    }
  }
  copy.insert(copy.end(), assignments.begin(), assignments.end());
  return copy;
}

namespace {

// The NULL-terminated array of pointers to texts that posix_spawn takes for
// an argument vector or an environment; texts must outlive it.
std::vector<char*> pointers_to(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) {
    // posix_spawn takes char* but writes nothing through it.
    pointers.push_back(const_cast<char*>(text.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's file actions and attributes, destroyed when they go.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { posix_spawnattr_init(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// A signal handler that does nothing: see SignalsPassedOn.
void let_pass(int) {}

// While it lives, Ctrl-C and Ctrl-\ are for the program at the terminal, not
// for the run: caught by a handler that does nothing, they pass the run by,
// and the program, whose execve resets every caught signal, gets them with
// their default effect. Whoever started the run may have had them ignored,
// as a script with trap '' INT does: then they stay ignored, for both. The
// run's own actions come back when it goes.
class SignalsPassedOn {
 public:
  SignalsPassedOn() {
    // The mask of a zero-initialised action is the empty set.
    struct sigaction pass = {};
    pass.sa_handler = let_pass;
    sigaction(SIGINT, nullptr, &old_int_);
    sigaction(SIGQUIT, nullptr, &old_quit_);
    if (old_int_.sa_handler != SIG_IGN) {
      sigaction(SIGINT, &pass, nullptr);
    }
    if (old_quit_.sa_handler != SIG_IGN) {
      sigaction(SIGQUIT, &pass, nullptr);
    }
  }
  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;
  ~SignalsPassedOn() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  // Whether signal_number is one of the two, and the run's starter did not
  // ignore it.
  bool passed_on(int signal_number) const {
    return (signal_number == SIGINT && old_int_.sa_handler != SIG_IGN) ||
           (signal_number == SIGQUIT && old_quit_.sa_handler != SIG_IGN);
  }

 private:
  struct sigaction old_int_ = {};
  struct sigaction old_quit_ = {};
};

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

// Reads what is waiting in the pipe, keeping what fits into the captured
// output and passing over the rest; false at its end (or on an error).
bool read_output(int fd, std::string* output) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) {
    return true;
  }
  if (got <= 0) {
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(got);
  output->append(buffer, std::min(size, kCapturedSize - output->size()));
  return true;
}

// Waits for the program to end, again after an interrupted wait: its wait
// status, or none when the wait failed.
std::optional<int> wait_for(pid_t pid) {
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) {
      return status;
    }
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
}

// Waits for the program to end while reading its output. The pipe is read
// until it ends or the program has ended, whichever comes first: a helper the
// program left behind may keep the pipe open.
std::optional<int> wait_reading(pid_t pid, int output_fd, std::string* output) {
  int status = 0;
  for (;;) {
    pollfd readable = {output_fd, POLLIN, 0};
    if (poll(&readable, 1, 100) > 0 && !read_output(output_fd, output)) {
      break;  // the pipe ended: what is left is the wait
    }
    const pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited == -1 && errno != EINTR) {
      return std::nullopt;
    }
    if (waited == pid) {
      // What it wrote before it ended, without waiting on a helper that it
      // left behind holding the pipe.
      while (poll(&readable, 1, 0) > 0 && read_output(output_fd, output)) {
      }
      return status;
    }
  }
  return wait_for(pid);
}

}  // namespace

ProgramRun run_program(const std::string& path, const std::vector<std::string>& argv,
                       const ProgramOptions& options) {
  ProgramRun run;
  const bool as_typed = options.wait == Wait::AsTyped;
  const bool at_terminal = as_typed && isatty(STDIN_FILENO) == 1;
  const bool waiting = !as_typed || at_terminal;

  // The output captured through a pipe, only from a program waited for;
  // without a pipe the program writes where the run does.
  int pipe_fds[2] = {-1, -1};
  if (waiting && options.capture != Capture::Nothing && pipe2(pipe_fds, O_CLOEXEC) != 0) {
    pipe_fds[0] = pipe_fds[1] = -1;
  }
  const Descriptor read_end(pipe_fds[0]);
  Descriptor write_end(pipe_fds[1]);
  SpawnActions actions;
  if (write_end.get() >= 0) {
    posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), STDERR_FILENO);
    if (options.capture == Capture::ErrorsAndOutput) {
      posix_spawn_file_actions_adddup2(actions.get(), write_end.get(), STDOUT_FILENO);
    }
  }
  SpawnAttributes attributes;
  if (as_typed && !at_terminal) {
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID);
  }
  std::optional<SignalsPassedOn> signals;
  if (at_terminal) {
    signals.emplace();
  }

  const bool own_environment = options.environment_changes.empty();
  const std::vector<std::string> changed =
      own_environment ? std::vector<std::string>()
                      : environment_with(environ, options.environment_changes);
  const std::vector<char*> env = pointers_to(changed);
  const std::vector<char*> arguments = pointers_to(argv);
  pid_t pid;
  run.error = posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), arguments.data(),
                          own_environment ? environ : env.data());
  if (write_end.get() >= 0) {
    write_end.close_now();  // the program's copy alone keeps it open
  }
  if (run.error != 0 || !waiting) {
    return run;
  }
  run.waited = true;
  run.wait_status =
      read_end.get() >= 0 ? wait_reading(pid, read_end.get(), &run.output) : wait_for(pid);
  // Interrupted or quit from the terminal, the program ended by the signal:
  // so does the run, unless whoever started it ignores that signal.
  if (signals && run.wait_status && WIFSIGNALED(*run.wait_status) &&
      signals->passed_on(WTERMSIG(*run.wait_status))) {
    end_by(WTERMSIG(*run.wait_status));
  }
  return run;
}

}  // namespace hibiopen::platform::posix
