// What the POSIX layer says of its own: a launch that failed, a run it
// refused. These words are the layer's, in the user's language
// (translation_posix.h), as Windows shows its own error when its shell
// cannot start what it was given; they are not texts of the program's
// catalogue.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace hibiopen::platform::posix {

// Shows one of the program's messages other than the about box, each of
// which says why nothing was opened: in the catalogue's Japanese (japanese
// true) or in its English words, in a box through the dialog programs where
// one can be shown, and on standard error in any case. There the Japanese is
// written in the locale's code set, or, where that cannot hold it, the
// English words are.
void show_message_in(const MessageTexts& message, bool japanese);

// Writes one of the program's messages other than the about box on standard
// error alone, in the user's language as show_message_in writes it there: for
// a command typed at a terminal to make something or to ask for a path,
// which shows no box.
void write_message(const MessageTexts& message);

// Shows text (for instance "hibiopen: mousepadd: no such program or file", or
// a run refused because of how it was typed) in a box titled "hibiopen" with a
// stop icon through the dialog programs where one can be shown, and on
// standard error in any case, for whoever typed the command at a shell or
// logs what a script says.
void report_failure(std::string_view text);

// Shows text, one of the program's own words, in a box with caption and
// style where one can be shown, and on standard error in any case.
void report(const char* caption, std::string_view text, unsigned style);

}  // namespace hibiopen::platform::posix
