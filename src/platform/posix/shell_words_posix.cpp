#include "platform/posix/shell_words_posix.h"

#include <cstring>

namespace hibiopen::platform::posix {
namespace {

bool plain_in_a_shell(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte >= 0x80 || std::strchr("_@%+=:,./-", byte) != nullptr;
}

}  // namespace

std::size_t shell_word_room(std::size_t size) {
  return 4 * size + 3;
}

char* put_shell_word(char* out, const char* text) {
  *out++ = '\'';
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\'') {
      std::memcpy(out, "'\\''", 4);
      out += 4;
    } else {
      *out++ = *p;
    }
  }
  *out++ = '\'';
  *out = '\0';
  return out;
}

char* put_shell_word_where_needed(char* out, const char* text) {
  const char* p = text;
  while (*p != '\0' && plain_in_a_shell(static_cast<unsigned char>(*p))) {
    ++p;
  }
  if (*p != '\0' || p == text) {
    return put_shell_word(out, text);
  }
  const std::size_t size = static_cast<std::size_t>(p - text);
  std::memcpy(out, text, size + 1);
  return out + size;
}

}  // namespace hibiopen::platform::posix
