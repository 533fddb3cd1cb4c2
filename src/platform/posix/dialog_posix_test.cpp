#include "platform/posix/dialog_posix.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace hibiopen::platform::posix {
namespace {

std::vector<std::string> dialog(DialogProgram program, unsigned style) {
  const char* argv[kDialogArgvSize];
  char* storage = nullptr;
  EXPECT_TRUE(dialog_argv(program, "-text\nline", "Title", style, argv, &storage));
  std::vector<std::string> result;
  for (const char* const* p = argv; *p != nullptr; ++p) {
    result.emplace_back(*p);
  }
  std::free(storage);
  return result;
}

TEST(DialogArgv, TitleTextButtonAndIconPerProgram) {
  using V = std::vector<std::string>;
  EXPECT_EQ(dialog(DialogProgram::Zenity, kStyleOk),
            (V{"zenity", "--info", "--icon-name=", "--no-markup", "--no-wrap", "--title=Title",
               "--text=-text\nline"}));
  EXPECT_EQ(
      dialog(DialogProgram::Zenity, kStyleIconHand),
      (V{"zenity", "--error", "--no-markup", "--no-wrap", "--title=Title", "--text=-text\nline"}));
  // For a zenity that refuses --icon-name: the info box with its own icon.
  EXPECT_EQ(
      dialog(DialogProgram::ZenityWithoutIcon, kStyleOk),
      (V{"zenity", "--info", "--no-markup", "--no-wrap", "--title=Title", "--text=-text\nline"}));
  EXPECT_EQ(dialog(DialogProgram::Kdialog, kStyleOk),
            (V{"kdialog", "--title", "Title", "--msgbox", "-text\nline"}));
  EXPECT_EQ(dialog(DialogProgram::Kdialog, kStyleIconHand),
            (V{"kdialog", "--title", "Title", "--error", "-text\nline"}));
  EXPECT_EQ(dialog(DialogProgram::Xmessage, kStyleIconHand),
            (V{"xmessage", "-xnllanguage", "C.UTF-8", "-xrm", "*international: true", "-xrm",
               "*fontSet: -*-fixed-medium-r-normal--16-*-*-*-*-*-*-*", "-title", "Title",
               "-buttons", "OK:0", "-default", "OK", "-center", "-text\nline"}));
}

TEST(DialogOutcome, ClosedIsShownUnlessTheDisplayWasUnreachable) {
  const int exited_0 = 0x0000;  // wait statuses as waitpid gives them
  const int exited_1 = 0x0100;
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
      // zenity 3.90 to 3.92 know no --icon-name.
      {DialogProgram::Zenity, exited_255, "This option is not available. Please see --help.\n",
       O::OptionRefused},
      {DialogProgram::ZenityWithoutIcon, exited_255,
       "This option is not available. Please see --help.\n", O::NotShown},
      {DialogProgram::Zenity, exited_255, "", O::NotShown},
      // zenity 4 warns of the deprecated option and shows the box.
      {DialogProgram::Zenity, exited_0, "Warning: --icon-name is deprecated, use --icon\n",
       O::Shown},
      {DialogProgram::Kdialog, exited_1, "", O::Shown},
      {DialogProgram::Kdialog, exited_1, "qt.qpa.xcb: could not connect to display :99\n",
       O::NotShown},
      {DialogProgram::Kdialog, exited_1, "kdialog: cannot connect to X server :99\n", O::NotShown},
      {DialogProgram::Kdialog, killed, "", O::NotShown},
      {DialogProgram::Xmessage, exited_0, "", O::Shown},
      // The window's close button ends xmessage with status 1.
      {DialogProgram::Xmessage, exited_1, "", O::Shown},
      {DialogProgram::Xmessage, exited_1, "Error: Can't open display: :99\n", O::NotShown},
      {DialogProgram::Xmessage, exited_255, "", O::NotShown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dialog_outcome(c.program, c.status, c.errors), c.outcome)
        << static_cast<int>(c.program) << " status " << c.status << " errors '" << c.errors << "'";
  }
}

TEST(FontsListed, XmessageIsUsedOnlyWithAllThreeFonts) {
  const std::string all = std::string(kXmessageFonts[0]) + "\n" + kXmessageFonts[2] + "\n" +
                          kXmessageFonts[1] + "\n";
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
      {0x0000, std::string(kXmessageFonts[0]) + "x\n" + kXmessageFonts[1] + "\n" +
                   kXmessageFonts[2] + "\n",
       false},
      {0x0100, "xlsfonts:  unable to open display ':99'\n", false},
      {SIGKILL, all, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts_listed(c.status, c.output.c_str()), c.listed) << c.output;
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
