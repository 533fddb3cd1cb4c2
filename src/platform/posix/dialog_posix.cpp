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
#include "platform/posix/locale_posix.h"
#include "platform/posix/programs_posix.h"
#include "platform/posix/text_posix.h"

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

// The rich text that kdialog is given: the text between these two.
constexpr char kKdialogTextStart[] = "<qt><div style=\"white-space:pre\">";
constexpr char kKdialogTextEnd[] = "</div></qt>";

// Writes text with '&', '<', '>' as entities and each backslash doubled.
char* put_escaped(char* out, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case '&':
        out = copy_text(out, "&amp;");
        break;
      case '<':
        out = copy_text(out, "&lt;");
        break;
      case '>':
        out = copy_text(out, "&gt;");
        break;
      case '\\':
        *out++ = '\\';
        *out++ = '\\';
        break;
      default:
        *out++ = *p;
    }
  }
  *out = '\0';
  return out;
}

}  // namespace

char* put_zenity_markup(char* out, const char* text) {
  return put_escaped(out, text);
}

std::size_t kdialog_text_room(std::size_t text_size) {
  return sizeof kKdialogTextStart + 5 * text_size + sizeof kKdialogTextEnd;
}

char* put_kdialog_text(char* out, const char* text) {
  out = copy_text(out, kKdialogTextStart);
  out = put_escaped(out, text);
  return copy_text(out, kKdialogTextEnd);
}

bool dialog_argv(DialogProgram program, const char* text, const char* caption, unsigned style,
                 const char* (&argv)[kDialogArgvSize], char** storage) {
  const bool stop = style == kStyleIconHand;
  int n = 0;
  *storage = nullptr;
  switch (program) {
    case DialogProgram::Zenity:
    case DialogProgram::ZenityPlain: {
      // Options with their values joined, so that a text starting with '-' is
      // never read as an option.
      const bool plain = program == DialogProgram::ZenityPlain;
      const std::size_t text_room = (plain ? 5 : 1) * std::strlen(text) + 1;
      *storage = static_cast<char*>(
          std::malloc(std::strlen(caption) + text_room + sizeof("--title=--text=") + 1));
      if (*storage == nullptr) {
        return false;
      }
      char* const title = *storage;
      char* const body = put_option(title, "--title=", caption);
      if (plain) {
        put_zenity_markup(copy_text(body, "--text="), text);
      } else {
        put_option(body, "--text=", text);
      }
      argv[n++] = "zenity";
      argv[n++] = stop ? "--error" : "--info";
      if (!plain) {
        argv[n++] = "--no-markup";
        argv[n++] = "--no-wrap";
      }
      argv[n++] = title;
      argv[n++] = body;
      break;
    }
    case DialogProgram::Kdialog:
      *storage = static_cast<char*>(std::malloc(kdialog_text_room(std::strlen(text))));
      if (*storage == nullptr) {
        return false;
      }
      put_kdialog_text(*storage, text);
      argv[n++] = "kdialog";
      argv[n++] = "--title";
      argv[n++] = caption;
      argv[n++] = stop ? "--error" : "--msgbox";
      argv[n++] = *storage;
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
      argv[n++] = "-xrm";
      argv[n++] = kXmessageKeys;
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
  const int status = WEXITSTATUS(wait_status);
  const bool zenity = program == DialogProgram::Zenity || program == DialogProgram::ZenityPlain;
  if (zenity && status == 255) {
    // Refused in any language; without the options that may be refused
    // there is nothing more to try.
    return program == DialogProgram::Zenity ? DialogOutcome::OptionRefused
                                            : DialogOutcome::NotShown;
  }
  if (status == 0) {
    return DialogOutcome::Shown;
  }
  // A box closed without its OK button: 1 from zenity and xmessage, 2 from
  // kdialog. GTK's, Qt's and Xt's words for a display they cannot reach tell
  // it from a box that was never shown.
  if (status == 1 || (program == DialogProgram::Kdialog && status == 2)) {
    for (const char* no_display : {"cannot open display", "could not connect to display",
                                   "cannot connect to X server", "Can't open display"}) {
      if (contains(errors, no_display)) {
        return DialogOutcome::NotShown;
      }
    }
    return DialogOutcome::Shown;
  }
  return DialogOutcome::NotShown;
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
      found = line_size == size && starts_with(line, font);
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
// program left behind may keep the pipe open. Returns false when the wait
// failed, and with it how the program ended is unknown.
bool wait_for(pid_t pid, int output_fd, Output* output, int* status) {
  bool ended = false;
  while (output_fd >= 0) {
    pollfd readable = {output_fd, POLLIN, 0};
    if (poll(&readable, 1, 100) > 0 && !read_output(output_fd, output)) {
      break;
    }
    const pid_t waited = waitpid(pid, status, WNOHANG);
    if (waited == -1 && errno != EINTR) {
      return false;
    }
    if (waited == pid) {
      // What it wrote before it ended, without waiting on a helper that it
      // left behind holding the pipe.
      ended = true;
      while (poll(&readable, 1, 0) > 0 && read_output(output_fd, output)) {
      }
      break;
    }
  }
  while (!ended) {
    if (waitpid(pid, status, 0) == pid) {
      ended = true;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Runs argv[0], found on the absolute elements of PATH, in the environment
// env, with its standard error (and, when asked, its standard output) in
// output, and waits for it. Returns false when it could not be started or
// how it ended is unknown.
bool run_program(const char* const* argv, char* const* env, bool with_stdout, Output* output,
                 int* status) {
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
  const bool started = posix_spawn(&pid, path, &actions, nullptr, const_cast<char**>(argv),
                                   const_cast<char**>(env)) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_fds[1] >= 0) {
    close(pipe_fds[1]);
  }
  const bool ended = started && wait_for(pid, pipe_fds[0], output, status);
  if (pipe_fds[0] >= 0) {
    close(pipe_fds[0]);
  }
  return ended;
}

// The environment of a dialog program: the process's own, or a copy with
// LC_ALL set to the locale of dialog_locale() and, for kdialog, the Qt
// platform of kdialog_qt_platform(). Released with free() unless it is
// the process's own.
char* const* dialog_environment(DialogProgram program) {
  const char* assignments[2];
  int count = 0;
  char locale_assignment[80];
  const char* locale = dialog_locale();
  // dialog_locale() names a locale of at most 63 bytes.
  if (locale != nullptr && std::strlen(locale) < sizeof locale_assignment - 7) {
    std::memcpy(locale_assignment, "LC_ALL=", 7);
    copy_text(locale_assignment + 7, locale);
    assignments[count++] = locale_assignment;
  }
  if (program == DialogProgram::Kdialog &&
      kdialog_qt_platform(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("QT_QPA_PLATFORM")) != nullptr) {
    assignments[count++] = "QT_QPA_PLATFORM=wayland";
  }
  char** copy = count > 0 ? environment_with(environ, assignments, count) : nullptr;
  return copy != nullptr ? copy : environ;
}

void release_environment(char* const* env) {
  if (env != environ) {
    std::free(const_cast<char**>(env));
  }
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
    char* const* env = dialog_environment(program);
    if (run_program(argv, env, false, &errors, &status)) {
      outcome = dialog_outcome(program, status, errors.start);
    }
    release_environment(env);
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
  char* const* env = dialog_environment(DialogProgram::Xmessage);
  const bool listed =
      run_program(argv, env, true, &output, &status) && fonts_listed(status, output.start);
  release_environment(env);
  return listed;
}

}  // namespace

bool show_dialog(const char* text, const char* caption, unsigned style) {
  if (!graphical_session()) {
    return false;
  }
  DialogOutcome outcome = DialogOutcome::NotShown;
  for (const DialogProgram program : {DialogProgram::Zenity, DialogProgram::ZenityPlain,
                                      DialogProgram::Kdialog, DialogProgram::Xmessage}) {
    if ((program == DialogProgram::ZenityPlain && outcome != DialogOutcome::OptionRefused) ||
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

namespace {

// Whether an environment entry assigns the variable that assignment does.
bool same_variable(const char* entry, const char* assignment) {
  const std::size_t name_size = span_until(assignment, "=");
  return same_bytes(entry, assignment, name_size) && entry[name_size] == '=';
}

}  // namespace

char** environment_with(char* const* env, const char* const* assignments, int count) {
  std::size_t entries = 0;
  std::size_t size = 0;
  for (char* const* p = env; *p != nullptr; ++p) {
    ++entries;
  }
  for (int i = 0; i < count; ++i) {
    size += std::strlen(assignments[i]) + 1;
  }
  // The pointers (the variables, the assignments, the terminating nullptr),
  // then the assignments' texts.
  const std::size_t pointers = entries + static_cast<std::size_t>(count) + 1;
  char** copy = static_cast<char**>(std::malloc(pointers * sizeof(char*) + size));
  if (copy == nullptr) {
    return nullptr;
  }
  std::size_t n = 0;
  for (char* const* p = env; *p != nullptr; ++p) {
    bool replaced = false;
    for (int i = 0; i < count && !replaced; ++i) {
      replaced = same_variable(*p, assignments[i]);
    }
    if (!replaced) {
      copy[n++] = *p;
    }
  }
  char* text = reinterpret_cast<char*>(copy + pointers);
  for (int i = 0; i < count; ++i) {
    copy[n++] = text;
    text = copy_text(text, assignments[i]) + 1;
  }
  copy[n] = nullptr;
  return copy;
}

const char* kdialog_qt_platform(const char* display, const char* wayland_display,
                                const char* qt_qpa_platform) {
  const bool x = display != nullptr && display[0] != '\0';
  const bool wayland = wayland_display != nullptr && wayland_display[0] != '\0';
  const bool chosen = qt_qpa_platform != nullptr && qt_qpa_platform[0] != '\0';
  return wayland && !x && !chosen ? "wayland" : nullptr;
}

}  // namespace hibiopen::platform::posix
