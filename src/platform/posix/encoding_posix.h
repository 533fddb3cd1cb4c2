// Conversion of texts between code sets: the program's code page 932 texts
// into what a screen or a terminal shows.
#pragma once

namespace hibiopen::platform::posix {

// Converts code page 932 bytes to UTF-8 with the system's converter. Bytes it
// cannot convert are passed through as they are. Release with free().
char* cp932_to_utf8(const char* text);

// Converts text from one code set to another with the system's converter,
// into a new text to release with free(). nullptr when either code set is
// unknown, when a character cannot be held by the target, or without memory:
// the text is converted whole or not at all.
char* convert_text(const char* text, const char* from, const char* to);

}  // namespace hibiopen::platform::posix
