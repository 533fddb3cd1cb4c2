// Words written as a POSIX shell reads them back: for messages that show an
// argument as it was typed, and commands that the user may copy.
#pragma once

#include <cstddef>

namespace hibiopen::platform::posix {

// The room put_shell_word needs for a text of size bytes, terminator
// included: four bytes for each of its bytes (a single quote becomes '\''),
// two quotes and the terminator.
std::size_t shell_word_room(std::size_t size);

// Writes text in single quotes, each single quote of it as '\'', and a
// terminator. Returns the terminator's address.
char* put_shell_word(char* out, const char* text);

// Writes text as it stands when a shell reads it back unchanged (letters,
// digits, bytes beyond ASCII, and _ @ % + = : , . / -), otherwise as
// put_shell_word does. Returns the terminator's address.
char* put_shell_word_where_needed(char* out, const char* text);

}  // namespace hibiopen::platform::posix
