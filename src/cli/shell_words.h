// Words written as a POSIX shell reads them back: for messages that show an
// argument as it was typed, and commands that the user may copy.
#pragma once

#include <string>
#include <string_view>

namespace hibiopen::cli {

// text in single quotes, each single quote of it written '\''.
std::string shell_word(std::string_view text);

// text as it stands when a shell reads it back unchanged (letters, digits,
// bytes beyond ASCII, and _ @ % + = : , . / -), otherwise as shell_word
// writes it.
std::string shell_word_where_needed(std::string_view text);

}  // namespace hibiopen::cli
