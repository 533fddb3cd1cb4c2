#include "platform/posix/about_posix.h"

#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {
namespace {

// TRANSLATORS: the title of the about box.
constexpr char kAboutCaption[] = N_("About HIBIOPEN");
// TRANSLATORS: the first line of the about box, under its title.
constexpr char kAboutTitle[] = N_("An aid that opens the file of today's date");
constexpr char kAboutUsage[] =
    // TRANSLATORS: the last lines of the about box. The command stays as it
    // is.
    N_("Usage example (as the command of a shell alias, or of a desktop launcher\n"
       "that hibiopen --launcher NAME ... makes):\n"
       "\n"
       "hibiopen 345678 application 'NI*.LOG'\n"
       "\n"
       "Given like this, it turns * into the date string and runs the command.");

// The about box's indentation: of its first line, and of its second.
constexpr char kTitleIndent[] = "             ";
constexpr char kVersionIndent[] = "                      ";

// The position after the line feed that ends line number (from 1) of text;
// none when text has fewer lines.
std::size_t after_line(std::string_view text, int number) {
  std::size_t position = 0;
  for (int line = 1; line <= number; ++line) {
    const std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) {
      return std::string_view::npos;
    }
    position = end + 1;
  }
  return position;
}

}  // namespace

const char* about_caption(bool utf8) {
  return utf8 ? utf8_translation(kAboutCaption) : _(kAboutCaption);
}

std::string about_text(std::string_view english_about, bool utf8) {
  // Lines 3 to 8 of the program's own about box: from the end of its second
  // line to the start of its ninth; nothing when it has fewer lines.
  const std::size_t middle = after_line(english_about, 2);
  const std::size_t usage = after_line(english_about, 8);
  const std::string_view makers = usage != std::string_view::npos
                                      ? english_about.substr(middle, usage - middle)
                                      : std::string_view();
  std::string text = kTitleIndent;
  text += utf8 ? utf8_translation(kAboutTitle) : _(kAboutTitle);
  text += '\n';
  text += kVersionIndent;
  text += "hibiopen " HIBIOPEN_VERSION "\n";
  text += makers;
  text += utf8 ? utf8_translation(kAboutUsage) : _(kAboutUsage);
  return text;
}

}  // namespace hibiopen::platform::posix
