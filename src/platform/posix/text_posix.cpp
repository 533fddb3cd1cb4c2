#include "platform/posix/text_posix.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace hibiopen::platform::posix {

char* copy_text(char* out, const char* text) {
  const std::size_t size = std::strlen(text);
  std::memcpy(out, text, size + 1);
  return out + size;
}

int format_into(char* out, std::size_t size, const char* format_text, ...) {
  std::va_list arguments;
  va_start(arguments, format_text);
  const int written = std::vsnprintf(out, size, format_text, arguments);
  va_end(arguments);
  return written;
}

std::string formatted(const char* format_text, ...) {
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
