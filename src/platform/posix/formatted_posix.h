// printf's formatting into a std::string, for every formatted text of the
// Linux layer and front end.
#pragma once

#include <string>

namespace hibiopen::platform::posix {

// The text that printf would write for format_text and its arguments; empty
// when the format cannot be applied.
std::string formatted(const char* format_text, ...) __attribute__((format(printf, 1, 2)));

}  // namespace hibiopen::platform::posix
