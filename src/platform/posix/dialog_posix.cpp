#include "platform/posix/dialog_posix.h"

#include <sys/wait.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "platform/platform.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/process_posix.h"
#include "platform/posix/programs_posix.h"

namespace hibiopen::platform::posix {
namespace {

// The rich text that kdialog is given: the text between these two.
constexpr char kKdialogTextStart[] = "<qt><div style=\"white-space:pre\">";
constexpr char kKdialogTextEnd[] = "</div></qt>";

// Appends text to out with '&', '<', '>' as entities and each backslash
// doubled.
void append_escaped(std::string* out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '\\':
        *out += "\\\\";
        break;
      default:
        *out += c;
    }
  }
}

}  // namespace

std::string zenity_markup(std::string_view text) {
  std::string markup;
  append_escaped(&markup, text);
  return markup;
}

std::string kdialog_text(std::string_view text) {
  std::string rich = kKdialogTextStart;
  append_escaped(&rich, text);
  return rich + kKdialogTextEnd;
}

std::vector<std::string> dialog_argv(DialogProgram program, std::string_view text,
                                     std::string_view caption, unsigned style) {
  const bool stop = style == kStyleIconHand;
  const std::string title(caption);
  switch (program) {
    case DialogProgram::Zenity:
      // Options with their values joined, so that a text starting with '-' is
      // never read as an option.
      return {"zenity",    stop ? "--error" : "--info", "--no-markup",
              "--no-wrap", "--title=" + title,          "--text=" + std::string(text)};
    case DialogProgram::ZenityPlain:
      return {"zenity", stop ? "--error" : "--info", "--title=" + title,
              "--text=" + zenity_markup(text)};
    case DialogProgram::Kdialog:
      return {"kdialog", "--title", title, stop ? "--error" : "--msgbox", kdialog_text(text)};
    case DialogProgram::Xmessage:
      // xmessage draws multi-byte text only in its international mode, with a
      // font set of the X server's core fonts, and in a UTF-8 locale that the
      // C library and Xlib both know, whatever locale the user runs in.
      return {"xmessage", "-xnllanguage",   "C.UTF-8", "-xrm",        "*international: true",
              "-xrm",     kXmessageFontSet, "-xrm",    kXmessageKeys, "-title",
              title,      "-buttons",       "OK:0",    "-default",    "OK",
              "-center",  std::string(text)};
  }
  return {};
}

DialogOutcome dialog_outcome(DialogProgram program, int wait_status, std::string_view errors) {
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
    for (const std::string_view no_display : {"cannot open display", "could not connect to display",
                                              "cannot connect to X server", "Can't open display"}) {
      if (errors.find(no_display) != std::string_view::npos) {
        return DialogOutcome::NotShown;
      }
    }
    return DialogOutcome::Shown;
  }
  return DialogOutcome::NotShown;
}

bool fonts_listed(int wait_status, std::string_view output) {
  if (!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) {
    return false;
  }
  // xlsfonts -o prints each pattern that names a font the server opens, one
  // a line, and says on standard error which are unmatched.
  for (const std::string_view font : kXmessageFonts) {
    bool found = false;
    for (std::string_view rest = output; !rest.empty() && !found;) {
      const std::size_t end = rest.find('\n');
      found = rest.substr(0, end) == font;
      rest.remove_prefix(end != std::string_view::npos ? end + 1 : rest.size());
    }
    if (!found) {
      return false;
    }
  }
  return true;
}

const char* kdialog_qt_platform(const char* display, const char* wayland_display,
                                const char* qt_qpa_platform) {
  const bool x = display != nullptr && display[0] != '\0';
  const bool wayland = wayland_display != nullptr && wayland_display[0] != '\0';
  const bool chosen = qt_qpa_platform != nullptr && qt_qpa_platform[0] != '\0';
  return wayland && !x && !chosen ? "wayland" : nullptr;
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

// Runs a dialog program (argv[0], found on the absolute elements of PATH) and
// waits for it, capturing its standard error (and, when asked, its standard
// output), in the environment of the dialog programs: LC_ALL set to the
// locale of dialog_locale() and, for kdialog, the Qt platform of
// kdialog_qt_platform(). Nothing of what a dialog program writes reaches the
// run's own streams: its warnings (deprecated options, a missing
// accessibility bus, charsets missing from a font set) are not the user's
// business, and a box that could not be shown is reported by its text. None
// when it could not be started or how it ended is unknown.
std::optional<ProgramRun> run_dialog_program(DialogProgram program,
                                             const std::vector<std::string>& argv,
                                             Capture capture) {
  const std::optional<std::string> path = find_on_path(argv[0], PathSearch::AbsoluteOnly);
  if (!path) {
    return std::nullopt;
  }
  ProgramOptions options;
  options.capture = capture;
  if (const std::optional<std::string>& locale = dialog_locale()) {
    options.environment_changes.push_back("LC_ALL=" + *locale);
  }
  if (program == DialogProgram::Kdialog &&
      kdialog_qt_platform(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("QT_QPA_PLATFORM")) != nullptr) {
    options.environment_changes.push_back("QT_QPA_PLATFORM=wayland");
  }
  ProgramRun run = run_program(*path, argv, options);
  if (run.error != 0 || !run.wait_status) {
    return std::nullopt;
  }
  return run;
}

// Runs a dialog program and waits for it to close.
DialogOutcome run_dialog(DialogProgram program, std::string_view text, std::string_view caption,
                         unsigned style) {
  const std::optional<ProgramRun> run =
      run_dialog_program(program, dialog_argv(program, text, caption, style), Capture::Errors);
  return run ? dialog_outcome(program, *run->wait_status, run->output) : DialogOutcome::NotShown;
}

// Whether the X server has the fonts that xmessage draws Japanese with, as
// xlsfonts (which comes with xmessage) finds them.
bool xmessage_can_draw_japanese() {
  const std::optional<ProgramRun> run = run_dialog_program(
      DialogProgram::Xmessage,
      {"xlsfonts", "-o", "-1", kXmessageFonts[0], kXmessageFonts[1], kXmessageFonts[2]},
      Capture::ErrorsAndOutput);
  return run && fonts_listed(*run->wait_status, run->output);
}

}  // namespace

bool show_dialog(std::string_view text, std::string_view caption, unsigned style) {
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

}  // namespace hibiopen::platform::posix
