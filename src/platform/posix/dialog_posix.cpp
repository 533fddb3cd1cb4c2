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
      // xmessage draws multi-byte text only in its international mode, with a
      // font set of the X server's core fonts, and in a UTF-8 locale that the
      // C library and Xlib both know, whatever locale the user runs in.
      argv[n++] = "xmessage";
      argv[n++] = "-xnllanguage";
      argv[n++] = "C.UTF-8";
      argv[n++] = "-xrm";
      argv[n++] = "*international: true";
      argv[n++] = "-xrm";
      argv[n++] = kXmessageFontSet;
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

bool fonts_listed(int wait_status, const char* output) {
  if (!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) {
    return false;
  }
  // xlsfonts -o prints each pattern that names a font the server opens, one
  // a line, and says on standard error which are unmatched.
  for (const char* font : kXmessageFonts) {
    const std::size_t size = std::strlen(font);
    bool found = false;
    for (const char* line = output; *line != '\0' && !found;) {
      const char* end = std::strchr(line, '\n');
      const std::size_t line_size =
          end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
      found = line_size == size && std::strncmp(line, font, size) == 0;
      line = end != nullptr ? end + 1 : line + line_size;
    }
    if (!found) {
      return false;
    }
  }
  return true;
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

// The start of what a program wrote, kept to judge how it ended. Nothing of a
// dialog program's standard error reaches our own: its warnings (deprecated
// options, a missing accessibility bus, charsets missing from a font set) are
// not the user's business, and a box that could not be shown is reported by
// its text.
struct Output {
  char start[4096];
  std::size_t size;
};

// Reads what is waiting in the pipe; false at its end (or on an error).
bool read_output(int fd, Output* output) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) {
    return true;
  }
  if (got <= 0) {
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(got);
  const std::size_t room = sizeof output->start - 1 - output->size;
  const std::size_t kept = size < room ? size : room;
  std::memcpy(output->start + output->size, buffer, kept);
  output->size += kept;
  output->start[output->size] = '\0';
  return true;
}

// Waits for the program to end while reading its output. The pipe is read
// until it ends or the program has ended, whichever comes first: a helper the
// program left behind may keep the pipe open.
int wait_for(pid_t pid, int output_fd, Output* output) {
  int status = 0;
  bool ended = false;
  while (output_fd >= 0) {
    pollfd readable = {output_fd, POLLIN, 0};
    if (poll(&readable, 1, 100) > 0 && !read_output(output_fd, output)) {
      break;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      fcntl(output_fd, F_SETFL, O_NONBLOCK);
      while (read_output(output_fd, output)) {
      }
      break;
    }
  }
  while (!ended && waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  return status;
}

// Runs argv[0], found on the absolute elements of PATH, with its standard
// error (and, when asked, its standard output) in output, and waits for it.
// Returns false when it could not be started.
bool run_program(const char* const* argv, bool with_stdout, Output* output, int* status) {
  char path[PATH_MAX];
  if (!find_on_path(argv[0], PathSearch::AbsoluteOnly, path, sizeof path)) {
    return false;
  }
  int pipe_fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pipe2(pipe_fds, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    if (with_stdout) {
      posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    }
  }
  pid_t pid;
  const bool started =
      posix_spawn(&pid, path, &actions, nullptr, const_cast<char**>(argv), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_fds[1] >= 0) {
    close(pipe_fds[1]);
  }
  if (started) {
    *status = wait_for(pid, pipe_fds[0], output);
  }
  if (pipe_fds[0] >= 0) {
    close(pipe_fds[0]);
  }
  return started;
}

// Runs a dialog program and waits for it to close.
DialogOutcome run_dialog(DialogProgram program, const char* text, const char* caption,
                         unsigned style) {
  const char* argv[kDialogArgvSize];
  char* storage = nullptr;
  DialogOutcome outcome = DialogOutcome::NotShown;
  if (dialog_argv(program, text, caption, style, argv, &storage)) {
    Output errors = {};
    int status = 0;
    if (run_program(argv, false, &errors, &status)) {
      outcome = dialog_outcome(program, status, errors.start);
    }
  }
  std::free(storage);
  return outcome;
}

// Whether the X server has the fonts that xmessage draws Japanese with, as
// xlsfonts (which comes with xmessage) finds them.
bool xmessage_can_draw_japanese() {
  const char* argv[] = {"xlsfonts",        "-o",   "-1", kXmessageFonts[0], kXmessageFonts[1],
                        kXmessageFonts[2], nullptr};
  Output output = {};
  int status = 0;
  return run_program(argv, true, &output, &status) && fonts_listed(status, output.start);
}

}  // namespace

bool show_dialog(const char* text, const char* caption, unsigned style) {
  if (!graphical_session()) {
    return false;
  }
  DialogOutcome outcome = DialogOutcome::NotShown;
  for (const DialogProgram program : {DialogProgram::Zenity, DialogProgram::ZenityWithoutIcon,
                                      DialogProgram::Kdialog, DialogProgram::Xmessage}) {
    if ((program == DialogProgram::ZenityWithoutIcon && outcome != DialogOutcome::OptionRefused) ||
        (program == DialogProgram::Xmessage && !xmessage_can_draw_japanese())) {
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
