// Conversion of texts between code sets: the program's code page 932 texts
// into what a screen or a terminal shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hibiopen::platform::posix {

// Converts code page 932 bytes to UTF-8 with the system's converter. Bytes it
// cannot convert are passed through as they are.
std::string cp932_to_utf8(std::string_view text);

// Converts text from one code set to another with the system's converter.
// None when either code set is unknown or when a character cannot be held by
// the target: the text is converted whole or not at all.
std::optional<std::string> convert_text(std::string_view text, const char* from, const char* to);

}  // namespace hibiopen::platform::posix
