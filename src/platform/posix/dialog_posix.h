// The desktop's dialog programs, which show the message boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hibiopen::platform::posix {

// The dialog programs tried in turn to show a message box in a graphical
// session. ZenityPlain is zenity once more with its fewest options, the text
// escaped for its markup instead of --no-markup, tried only when zenity
// refused one of its options.
enum class DialogProgram { Zenity, ZenityPlain, Kdialog, Xmessage };

// What xmessage is told so that Escape closes its box, as it closes a box of
// zenity or kdialog: its own binding of Return kept, Escape added.
inline constexpr char kXmessageKeys[] =
    "*baseTranslations: #override :<Key>Return: default-exit()\\n:<Key>Escape: exit(1)";

// The X core fonts of the server that xmessage needs to draw the program's
// texts: Latin letters, and the JIS X 0208 and JIS X 0201 sets for kanji, kana
// and half-width katakana (Debian's xfonts-base has all three at 16 pixels).
// Patterns start with '*', never '-', so that xlsfonts takes them as names.
inline constexpr const char* kXmessageFonts[] = {
    "*-fixed-medium-r-normal--16-*-iso8859-1",
    "*-fixed-medium-r-normal--16-*-jisx0208.1983-0",
    "*-fixed-medium-r-normal--16-*-jisx0201.1976-0",
};
// The font set xmessage draws with: whichever of those fonts each character
// needs.
inline constexpr char kXmessageFontSet[] = "*fontSet: -*-fixed-medium-r-normal--16-*-*-*-*-*-*-*";

// The command that shows a message box (UTF-8 text and caption) with the
// given program: the caption as title, the text shown as it stands with its
// line breaks, never read as markup or escapes, one OK button, an error icon
// for the stop style and the program's information icon otherwise (zenity
// keeps the room of an icon even when told to show none).
std::vector<std::string> dialog_argv(DialogProgram program, std::string_view text,
                                     std::string_view caption, unsigned style);

// text for zenity's markup, which it reads when not given --no-markup: '&',
// '<' and '>' as entities, and each backslash doubled, since zenity first
// reads C escapes in it.
std::string zenity_markup(std::string_view text);

// text as kdialog shows it unchanged. kdialog reads a backslash followed by n
// or by a backslash in a text as an escape, and shows a text with a tag in
// its first line as rich text (Qt's guess). So the text becomes rich text of
// its own, with '&', '<' and '>' as entities, each backslash doubled, and its
// spaces and line breaks kept (white-space: pre).
std::string kdialog_text(std::string_view text);

enum class DialogOutcome {
  Shown,          // the box was shown and closed, in whatever way
  OptionRefused,  // zenity did not take one of its options
  NotShown,       // the program could not show it: try the next one
};

// How a dialog program ended, from its wait status and the start of what it
// wrote to standard error. zenity ends with 1 and kdialog with 2 when the box
// is closed rather than confirmed (the window's close button, Escape), and
// both end with 1 when they cannot reach the display, which they then say
// on standard error. zenity ends with 255 when it refuses an option, whatever
// language it says so in.
DialogOutcome dialog_outcome(DialogProgram program, int wait_status, std::string_view errors);

// Whether xlsfonts -o, with the patterns of kXmessageFonts, found every one
// of them: from its wait status and what it wrote.
bool fonts_listed(int wait_status, std::string_view output);

// Shows a box (UTF-8 text and caption) with the first dialog program that
// can: zenity, kdialog, then xmessage, the last only when the X server has
// the fonts to draw Japanese with; each program is looked up on the absolute
// elements of PATH only. Returns when the box is closed; false when there is
// no graphical session or no program could show it.
bool show_dialog(std::string_view text, std::string_view caption, unsigned style);

// The Qt platform that kdialog must be told to use (QT_QPA_PLATFORM), from
// the session's DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM: "wayland" in a
// Wayland session without an X display, where kdialog would otherwise try X
// alone and fail; nullptr when there is an X display or the user chose a
// platform already.
const char* kdialog_qt_platform(const char* display, const char* wayland_display,
                                const char* qt_qpa_platform);

}  // namespace hibiopen::platform::posix
