// Words written as a POSIX shell reads them back: for messages that show an
// argument as it was typed, and commands that the user may copy.
#pragma once

#include <string>
#include <string_view>

namespace hibiopen::cli {

// Whether a byte reads as itself unquoted, to a POSIX shell and to every
// reader of a desktop entry's Exec line alike: ASCII letters and digits,
// bytes beyond ASCII, and _ @ % + = : , . / -.
bool reads_as_itself(char byte);

// text in single quotes, each single quote of it written '\''.
std::string shell_word(std::string_view text);

// text as it stands when it is not empty and each of its bytes reads as
// itself, otherwise as shell_word writes it.
std::string shell_word_where_needed(std::string_view text);

}  // namespace hibiopen::cli
