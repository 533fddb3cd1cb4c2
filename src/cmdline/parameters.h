// The arguments of a program joined into one parameter text, as a system that
// hands a program its arguments in one text (Windows) takes them: the inverse
// of the tokenizer's split for the tokens it made.
#pragma once

#include <cstddef>

namespace hibiopen {

// The size of the parameter text, terminator included: each of the count
// arguments (NUL-terminated, back to back at arguments) followed by one
// space, then last.
std::size_t parameter_text_size(const char* arguments, int count, const char* last);

// Writes that text into out, terminated; returns out.
char* write_parameter_text(char* out, const char* arguments, int count, const char* last);

}  // namespace hibiopen
