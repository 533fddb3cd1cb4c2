#include "platform/posix/dialog_posix.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace hibiopen::platform::posix {
namespace {

std::vector<std::string> dialog(DialogProgram program, unsigned style) {
  return dialog_argv(program, "-text\nline", "Title", style);
}

TEST(DialogArgv, TitleTextButtonAndIconPerProgram) {
  using V = std::vector<std::string>;
  // zenity's own icon for the box without one: told to show none, zenity
  // keeps the icon's room as a blank gap.
  EXPECT_EQ(
      dialog(DialogProgram::Zenity, kStyleOk),
      (V{"zenity", "--info", "--no-markup", "--no-wrap", "--title=Title", "--text=-text\nline"}));
  EXPECT_EQ(
      dialog(DialogProgram::Zenity, kStyleIconHand),
      (V{"zenity", "--error", "--no-markup", "--no-wrap", "--title=Title", "--text=-text\nline"}));
  // For a zenity that refuses an option: the fewest options there are.
  EXPECT_EQ(dialog(DialogProgram::ZenityPlain, kStyleOk),
            (V{"zenity", "--info", "--title=Title", "--text=-text\nline"}));
  EXPECT_EQ(dialog(DialogProgram::Kdialog, kStyleOk),
            (V{"kdialog", "--title", "Title", "--msgbox",
               "<qt><div style=\"white-space:pre\">-text\nline</div></qt>"}));
  EXPECT_EQ(dialog(DialogProgram::Kdialog, kStyleIconHand),
            (V{"kdialog", "--title", "Title", "--error",
               "<qt><div style=\"white-space:pre\">-text\nline</div></qt>"}));
  EXPECT_EQ(dialog(DialogProgram::Xmessage, kStyleIconHand),
            (V{"xmessage", "-xnllanguage", "C.UTF-8", "-xrm", "*international: true", "-xrm",
               "*fontSet: -*-fixed-medium-r-normal--16-*-*-*-*-*-*-*", "-xrm",
               "*baseTranslations: #override :<Key>Return: default-exit()\\n:<Key>Escape: exit(1)",
               "-title", "Title", "-buttons", "OK:0", "-default", "OK", "-center", "-text\nline"}));
}

// What zenity without --no-markup and kdialog would read as markup, tags or
// escapes reaches them as entities and doubled backslashes: a program's name
// such as <h1>BIG</h1> is shown as typed, and C:\new\x keeps its backslashes.
TEST(DialogText, MarkupAndEscapesAreShownAsTyped) {
  const struct {
    const char* text;
    const char* zenity;
    const char* kdialog;  // between <qt><div style="white-space:pre"> and </div></qt>
  } cases[] = {
      {"plain  text\n  second", "plain  text\n  second", "plain  text\n  second"},
      {"hibiopen: <h1>BIG</h1><a href=x>click</a>: no such program or file",
       "hibiopen: &lt;h1&gt;BIG&lt;/h1&gt;&lt;a href=x&gt;click&lt;/a&gt;: no such program or file",
       "hibiopen: &lt;h1&gt;BIG&lt;/h1&gt;&lt;a href=x&gt;click&lt;/a&gt;: no such program or "
       "file"},
      {"a & b &amp; c", "a &amp; b &amp;amp; c", "a &amp; b &amp;amp; c"},
      {"C:\\new\\x \\\\ \\n", "C:\\\\new\\\\x \\\\\\\\ \\\\n", "C:\\\\new\\\\x \\\\\\\\ \\\\n"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zenity_markup(c.text), c.zenity);
    EXPECT_EQ(kdialog_text(c.text),
              std::string("<qt><div style=\"white-space:pre\">") + c.kdialog + "</div></qt>");
  }
}

TEST(DialogOutcome, ClosedIsShownUnlessTheDisplayWasUnreachable) {
  const int exited_0 = 0x0000;  // wait statuses as waitpid gives them
  const int exited_1 = 0x0100;
  const int exited_2 = 0x0200;
  const int exited_255 = 0xFF00;
  const int killed = SIGABRT;
  using O = DialogOutcome;
  const struct {
    DialogProgram program;
    int status;
    const char* errors;
    DialogOutcome outcome;
  } cases[] = {
      {DialogProgram::Zenity, exited_0, "", O::Shown},
      {DialogProgram::Zenity, exited_1, "", O::Shown},  // closed rather than confirmed
      {DialogProgram::Zenity, exited_1, "Gtk-Message: GtkDialog mapped without a transient parent",
       O::Shown},
      {DialogProgram::Zenity, exited_1,
       "(zenity:4242): Gtk-WARNING **: 10:00:00.000: cannot open display: :99\n", O::NotShown},
      // zenity refuses an option (3.90 to 3.92 know no --icon-name) with 255,
      // in the words of the user's language or none.
      {DialogProgram::Zenity, exited_255, "This option is not available. Please see --help.\n",
       O::OptionRefused},
      {DialogProgram::Zenity, exited_255,
       "\xE3\x81\x93\xE3\x81\xAE\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3"
       "\xE3\x81\xAF\xE5\x88\xA9\xE7\x94\xA8\xE3\x81\xA7\xE3\x81\x8D\xE3\x81\xBE\xE3\x81\x9B"
       "\xE3\x82\x93\n",  // このオプションは利用できません
       O::OptionRefused},
      {DialogProgram::Zenity, exited_255, "", O::OptionRefused},
      {DialogProgram::ZenityPlain, exited_255, "This option is not available. Please see --help.\n",
       O::NotShown},
      {DialogProgram::ZenityPlain, exited_1, "", O::Shown},
      // zenity 4 warns of the deprecated option and shows the box.
      {DialogProgram::Zenity, exited_0, "Warning: --icon-name is deprecated, use --icon\n",
       O::Shown},
      {DialogProgram::Kdialog, exited_1, "", O::Shown},
      // Escape and the window's close button end kdialog with 2.
      {DialogProgram::Kdialog, exited_2, "", O::Shown},
      {DialogProgram::Kdialog, exited_255, "", O::NotShown},
      {DialogProgram::Kdialog, exited_1, "qt.qpa.xcb: could not connect to display :99\n",
       O::NotShown},
      {DialogProgram::Kdialog, exited_1, "kdialog: cannot connect to X server :99\n", O::NotShown},
      {DialogProgram::Kdialog, killed, "", O::NotShown},
      {DialogProgram::Xmessage, exited_0, "", O::Shown},
      // The window's close button ends xmessage with status 1.
      {DialogProgram::Xmessage, exited_1, "", O::Shown},
      {DialogProgram::Xmessage, exited_1, "Error: Can't open display: :99\n", O::NotShown},
      {DialogProgram::Xmessage, exited_255, "", O::NotShown},
      {DialogProgram::Xmessage, exited_2, "", O::NotShown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dialog_outcome(c.program, c.status, c.errors), c.outcome)
        << static_cast<int>(c.program) << " status " << c.status << " errors '" << c.errors << "'";
  }
}

TEST(FontsListed, XmessageIsUsedOnlyWithAllThreeFonts) {
  const std::string all =
      std::string(kXmessageFonts[0]) + "\n" + kXmessageFonts[2] + "\n" + kXmessageFonts[1] + "\n";
  const std::string no_jisx0201 = std::string(kXmessageFonts[0]) + "\n" + kXmessageFonts[1] +
                                  "\nxlsfonts: pattern \"" + kXmessageFonts[2] + "\" unmatched\n";
  const struct {
    int status;
    std::string output;
    bool listed;
  } cases[] = {
      {0x0000, all, true},
      // A missing font is only said on standard error; the exit is still 0.
      {0x0000, no_jisx0201, false},
      {0x0000, "", false},
      // A longer font name is not the pattern.
      {0x0000,
       std::string(kXmessageFonts[0]) + "x\n" + kXmessageFonts[1] + "\n" + kXmessageFonts[2] + "\n",
       false},
      {0x0100, "xlsfonts:  unable to open display ':99'\n", false},
      {SIGKILL, all, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts_listed(c.status, c.output), c.listed) << c.output;
  }
}

// kdialog is a Qt program, which tries X alone unless told otherwise: in a
// Wayland session without an X display it is told to use Wayland.
TEST(KdialogQtPlatform, WaylandOnlyWithoutAnXDisplayOrAChoiceOfTheUsers) {
  const struct {
    const char* display;
    const char* wayland_display;
    const char* qt_qpa_platform;
    const char* platform;
  } cases[] = {
      {nullptr, "wayland-1", nullptr, "wayland"},
      {"", "wayland-1", "", "wayland"},
      {":0", "wayland-1", nullptr, nullptr},
      {nullptr, "wayland-1", "xcb", nullptr},
      {":0", nullptr, nullptr, nullptr},
      {nullptr, nullptr, nullptr, nullptr},
      {nullptr, "", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const char* platform = kdialog_qt_platform(c.display, c.wayland_display, c.qt_qpa_platform);
    EXPECT_STREQ(platform, c.platform)
        << (c.display ? c.display : "-") << " " << (c.wayland_display ? c.wayland_display : "-");
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
