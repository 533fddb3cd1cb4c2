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

}  // namespace hibiopen::platform::posix
