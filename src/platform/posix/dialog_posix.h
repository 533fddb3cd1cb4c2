// The desktop's dialog programs, which show the message boxes.
#pragma once

namespace hibiopen::platform::posix {

// The dialog programs tried in turn to show a message box in a graphical
// session.
enum class DialogProgram { Zenity, Kdialog, Xmessage };

// Room for the longest dialog argument vector and its terminating nullptr.
inline constexpr int kDialogArgvSize = 12;

// Fills argv with the command that shows a message box (UTF-8 text and
// caption) with the given program: the caption as title, the text shown as it
// stands with its line breaks, one OK button, an error icon for the stop
// style and none otherwise. Options that carry a value are built in storage
// (released with free() by the caller, also on failure). Returns false when
// there is no memory.
bool dialog_argv(DialogProgram program, const char* text, const char* caption, unsigned style,
                 const char* (&argv)[kDialogArgvSize], char** storage);

// Whether a dialog program showed its box, from its wait status and the start
// of what it wrote to standard error. zenity and kdialog end with status 1
// both when the box is closed rather than confirmed and when they cannot reach
// the display, which they then say on standard error; xmessage ends with 1
// only when it could not open its window.
bool dialog_shown(DialogProgram program, int wait_status, const char* errors);

// Shows a box (UTF-8 text and caption) with the first dialog program that
// can: zenity, kdialog, then xmessage, each looked up on the absolute
// elements of PATH only. Returns when the box is closed; false when there is
// no graphical session or no program could show it.
bool show_dialog(const char* text, const char* caption, unsigned style);

}  // namespace hibiopen::platform::posix
