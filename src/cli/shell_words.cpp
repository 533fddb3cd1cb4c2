#include "cli/shell_words.h"

#include <algorithm>

namespace hibiopen::cli {

bool reads_as_itself(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
         (byte != '\0' && std::string_view("_@%+=:,./-").find(byte) != std::string_view::npos);
}

std::string shell_word(std::string_view text) {
  std::string word = "'";
  for (const char c : text) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  word += '\'';
  return word;
}

std::string shell_word_where_needed(std::string_view text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), reads_as_itself);
  return plain ? std::string(text) : shell_word(text);
}

}  // namespace hibiopen::cli
