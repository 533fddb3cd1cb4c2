// The Linux program's about box, whose usage example is the Linux command
// line instead of Windows'.
#pragma once

#include <string>
#include <string_view>

namespace hibiopen::platform::posix {

// The about box's caption and text in the user's language, in UTF-8 for a
// box (utf8 true) or by the rule of _() for standard error: its first line
// says what the program is, its second the version as --version prints it,
// then the lines of the program's own about box that name its makers (lines
// 3 to 8 of english_about, its English text), and last the usage example as
// typed at a shell or in a desktop launcher.
const char* about_caption(bool utf8);
std::string about_text(std::string_view english_about, bool utf8);

}  // namespace hibiopen::platform::posix
