#include "cli/shell_words.h"

#include <algorithm>

namespace hibiopen::cli {
namespace {

bool plain_in_a_shell(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte >= 0x80 ||
         std::string_view("_@%+=:,./-").find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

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
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return plain_in_a_shell(static_cast<unsigned char>(c));
  });
  return plain ? std::string(text) : shell_word(text);
}

}  // namespace hibiopen::cli
