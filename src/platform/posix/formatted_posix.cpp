#include "platform/posix/formatted_posix.h"

#include <cstdarg>
#include <cstdio>

namespace hibiopen::platform::posix {

std::string formatted(const char* format_text, ...) {
  // Measured once, then written: a va_list is used up by each pass.
  std::va_list arguments;
  va_start(arguments, format_text);
  std::va_list again;
  va_copy(again, arguments);
  const int size = std::vsnprintf(nullptr, 0, format_text, arguments);
  va_end(arguments);
  std::string text;
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size));
    std::vsnprintf(text.data(), text.size() + 1, format_text, again);
  }
  va_end(again);
  return text;
}

}  // namespace hibiopen::platform::posix
