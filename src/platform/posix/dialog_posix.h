// The desktop's dialog programs, which show the message boxes.
#pragma once

namespace hibiopen::platform::posix {

// The dialog programs tried in turn to show a message box in a graphical
// session. ZenityWithoutIcon is zenity once more without --icon-name, tried
// only when zenity refused that option (zenity 3.90 to 3.92 do).
enum class DialogProgram { Zenity, ZenityWithoutIcon, Kdialog, Xmessage };

// Room for the longest dialog argument vector and its terminating nullptr.
inline constexpr int kDialogArgvSize = 16;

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

// Fills argv with the command that shows a message box (UTF-8 text and
// caption) with the given program: the caption as title, the text shown as it
// stands with its line breaks, one OK button, an error icon for the stop
// style and none otherwise. Options that carry a value are built in storage
// (released with free() by the caller, also on failure). Returns false when
// there is no memory.
bool dialog_argv(DialogProgram program, const char* text, const char* caption, unsigned style,
                 const char* (&argv)[kDialogArgvSize], char** storage);

enum class DialogOutcome {
  Shown,          // the box was shown and closed, in whatever way
  OptionRefused,  // zenity did not know one of its options
  NotShown,       // the program could not show it: try the next one
};

// How a dialog program ended, from its wait status and the start of what it
// wrote to standard error. Each ends with status 1 both when the box is closed
// rather than confirmed (the window's close button, Escape) and when it
// cannot reach the display, which it then says on standard error.
DialogOutcome dialog_outcome(DialogProgram program, int wait_status, const char* errors);

// Whether xlsfonts -o, with the patterns of kXmessageFonts, found every one
// of them: from its wait status and what it wrote.
bool fonts_listed(int wait_status, const char* output);

// Shows a box (UTF-8 text and caption) with the first dialog program that
// can: zenity, kdialog, then xmessage, the last only when the X server has
// the fonts to draw Japanese with; each program is looked up on the absolute
// elements of PATH only. Returns when the box is closed; false when there is
// no graphical session or no program could show it.
bool show_dialog(const char* text, const char* caption, unsigned style);

}  // namespace hibiopen::platform::posix
