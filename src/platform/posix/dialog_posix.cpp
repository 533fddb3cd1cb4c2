#include "platform/posix/dialog_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"
#include "platform/posix/programs_posix.h"

extern char** environ;

namespace hibiopen::platform::posix {
namespace {

// Writes name and value as one text at out; returns the byte after its
// terminator.
char* put_option(char* out, const char* name, const char* value) {
  const std::size_t name_size = std::strlen(name);
  const std::size_t value_size = std::strlen(value);
  std::memcpy(out, name, name_size);
  std::memcpy(out + name_size, value, value_size + 1);
  return out + name_size + value_size + 1;
}

}  // namespace

bool dialog_argv(DialogProgram program, const char* text, const char* caption, unsigned style,
                 const char* (&argv)[kDialogArgvSize], char** storage) {
  const bool stop = style == kStyleIconHand;
  int n = 0;
  *storage = nullptr;
  switch (program) {
    case DialogProgram::Zenity:
    case DialogProgram::ZenityWithoutIcon: {
      // Options with their values joined, so that a text starting with '-' is
      // never read as an option. An empty icon name shows no icon.
      *storage = static_cast<char*>(
          std::malloc(std::strlen(caption) + std::strlen(text) + sizeof("--title=--text=") + 1));
      if (*storage == nullptr) {
        return false;
      }
      char* const title = *storage;
      char* const body = put_option(title, "--title=", caption);
      put_option(body, "--text=", text);
      argv[n++] = "zenity";
      argv[n++] = stop ? "--error" : "--info";
      if (!stop && program == DialogProgram::Zenity) {
        argv[n++] = "--icon-name=";
      }
      argv[n++] = "--no-markup";
      argv[n++] = "--no-wrap";
      argv[n++] = title;
      argv[n++] = body;
      break;
    }
    case DialogProgram::Kdialog:
      argv[n++] = "kdialog";
      argv[n++] = "--title";
      argv[n++] = caption;
      argv[n++] = stop ? "--error" : "--msgbox";
      argv[n++] = text;
      break;
    case DialogProgram::Xmessage:
      argv[n++] = "xmessage";
      argv[n++] = "-title";
      argv[n++] = caption;
      argv[n++] = "-buttons";
      argv[n++] = "OK:0";
      argv[n++] = "-default";
      argv[n++] = "OK";
      argv[n++] = "-center";
      argv[n++] = text;
      break;
  }
  argv[n] = nullptr;
  return true;
}

DialogOutcome dialog_outcome(DialogProgram program, int wait_status, const char* errors) {
  if (!WIFEXITED(wait_status)) {
    return DialogOutcome::NotShown;
  }
  switch (WEXITSTATUS(wait_status)) {
    case 0:
      return DialogOutcome::Shown;
    case 1:
      // GTK's, Qt's and Xt's words for a display they cannot reach.
      for (const char* no_display : {"cannot open display", "could not connect to display",
                                     "cannot connect to X server", "Can't open display"}) {
        if (std::strstr(errors, no_display) != nullptr) {
          return DialogOutcome::NotShown;
        }
      }
      return DialogOutcome::Shown;
    case 255:
      return program == DialogProgram::Zenity &&
                     std::strstr(errors, "This option is not available") != nullptr
                 ? DialogOutcome::OptionRefused
                 : DialogOutcome::NotShown;
    default:
      return DialogOutcome::NotShown;
  }
}

namespace {

bool graphical_session() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      return true;
    }
  }
  return false;
}

// The start of a dialog program's standard error, kept to judge how it ended.
// Nothing of it reaches our own standard error: a dialog program's warnings
// (deprecated options, a missing accessibility bus) are not the user's
// business, and a box that could not be shown is reported by its text.
struct DialogErrors {
  char start[4096];
  std::size_t size;
};

// Reads what is waiting in the pipe; false at its end (or on an error).
bool read_errors(int fd, DialogErrors* errors) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) {
    return true;
  }
  if (got <= 0) {
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(got);
  const std::size_t room = sizeof errors->start - 1 - errors->size;
  const std::size_t kept = size < room ? size : room;
  std::memcpy(errors->start + errors->size, buffer, kept);
  errors->size += kept;
  errors->start[errors->size] = '\0';
  return true;
}

// Waits for the dialog program to end while reading its standard error.
// The pipe is read until it ends or the program has ended, whichever comes
// first: a helper the program left behind may keep the pipe open.
int wait_for_dialog(pid_t pid, int errors_fd, DialogErrors* errors) {
  int status = 0;
  bool ended = false;
  while (errors_fd >= 0) {
    pollfd readable = {errors_fd, POLLIN, 0};
    if (poll(&readable, 1, 100) > 0 && !read_errors(errors_fd, errors)) {
      break;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      fcntl(errors_fd, F_SETFL, O_NONBLOCK);
      while (read_errors(errors_fd, errors)) {
      }
      break;
    }
  }
  while (!ended && waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  return status;
}

// Runs a dialog program and waits for it to close.
DialogOutcome run_dialog(DialogProgram program, const char* text, const char* caption,
                         unsigned style) {
  const char* argv[kDialogArgvSize];
  char* storage = nullptr;
  DialogOutcome outcome = DialogOutcome::NotShown;
  if (dialog_argv(program, text, caption, style, argv, &storage)) {
    // Its standard error comes through a pipe, to learn whether it could
    // reach the display.
    int pipe_fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipe2(pipe_fds, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    }
    pid_t pid;
    char path[PATH_MAX];
    const bool started =
        find_on_path(argv[0], PathSearch::AbsoluteOnly, path, sizeof path) &&
        posix_spawn(&pid, path, &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (pipe_fds[1] >= 0) {
      close(pipe_fds[1]);
    }
    if (started) {
      DialogErrors errors = {};
      const int status = wait_for_dialog(pid, pipe_fds[0], &errors);
      outcome = dialog_outcome(program, status, errors.start);
    }
    if (pipe_fds[0] >= 0) {
      close(pipe_fds[0]);
    }
  }
  std::free(storage);
  return outcome;
}

}  // namespace

bool show_dialog(const char* text, const char* caption, unsigned style) {
  if (!graphical_session()) {
    return false;
  }
  DialogOutcome outcome = DialogOutcome::NotShown;
  for (const DialogProgram program : {DialogProgram::Zenity, DialogProgram::ZenityWithoutIcon,
                                      DialogProgram::Kdialog, DialogProgram::Xmessage}) {
    if (program == DialogProgram::ZenityWithoutIcon && outcome != DialogOutcome::OptionRefused) {
      continue;
    }
    outcome = run_dialog(program, text, caption, style);
    if (outcome == DialogOutcome::Shown) {
      return true;
    }
  }
  return false;
}

}  // namespace hibiopen::platform::posix
