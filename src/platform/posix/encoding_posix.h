// Conversion of the program's code page 932 texts into what a screen shows.
#pragma once

namespace hibiopen::platform::posix {

// Converts code page 932 bytes to UTF-8 with the system's converter. Bytes it
// cannot convert are passed through as they are. Release with free().
char* cp932_to_utf8(const char* text);

}  // namespace hibiopen::platform::posix
