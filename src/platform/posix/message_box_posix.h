// What the POSIX layer says of its own: a launch that failed, a run it
// refused. These words are the layer's, in the user's language
// (translation_posix.h), as Windows shows its own error when its shell
// cannot start what it was given; they are not texts of the program's
// catalogue.
#pragma once

#include "platform/platform.h"

namespace hibiopen::platform::posix {

// Shows one of the program's messages other than the about box: in the
// catalogue's Japanese (japanese true) or in its English words, in a box
// through the dialog programs, or on standard error when no box can be
// shown. There the Japanese is written in the locale's code set, or, where
// that cannot hold it, the English words are.
void show_message_in(const MessageTexts& message, bool japanese);

// From now on, shows nothing in a box: every message of the run goes to
// standard error, for a command typed at a terminal to make something, not
// to open the file of the day.
void keep_messages_on_terminal();

// Writes text on standard error, or standard output, ending it with a line
// feed unless it ends in one: whole, or as much as the stream takes.
void write_error_text(const char* text);
void write_output_text(const char* text);

// Shows line (for instance "hibiopen: mousepadd: no such program or file") in
// a box titled "hibiopen" with a stop icon through the dialog programs, or on
// standard error when no box can be shown.
void report_failure(const char* line);

// Shows text in a box the same way, and writes it on standard error in any
// case: for a run refused because of how it was typed, which whoever typed it
// at a shell reads there.
void report_refused_run(const char* text);

}  // namespace hibiopen::platform::posix
