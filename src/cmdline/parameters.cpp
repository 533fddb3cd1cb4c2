#include "cmdline/parameters.h"

#include <cstring>

namespace hibiopen {

std::size_t parameter_text_size(const char* arguments, int count, const char* last) {
  std::size_t size = std::strlen(last) + 1;
  for (int i = 0; i < count; ++i) {
    const std::size_t argument = std::strlen(arguments);
    size += argument + 1;  // the argument and its space
    arguments += argument + 1;
  }
  return size;
}

char* write_parameter_text(char* out, const char* arguments, int count, const char* last) {
  char* put = out;
  for (int i = 0; i < count; ++i) {
    const std::size_t argument = std::strlen(arguments);
    std::memcpy(put, arguments, argument);
    put += argument;
    *put++ = ' ';
    arguments += argument + 1;
  }
  std::memcpy(put, last, std::strlen(last) + 1);
  return out;
}

}  // namespace hibiopen
