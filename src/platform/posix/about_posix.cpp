#include "platform/posix/about_posix.h"
#include "platform/posix/text_posix.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

const char* about_caption(bool utf8) {
  return utf8 ? utf8_translation(kAboutCaption) : _(kAboutCaption);
}

char* about_text(const char* english_about, bool utf8) {
  // Lines 3 to 8 of the program's own about box: from the end of its second
  // line to the start of its ninth.
  const char* middle = english_about;
  const char* usage = english_about;
  for (int line = 1; line <= 8 && usage != nullptr; ++line) {
    usage = std::strchr(usage, '\n');
    usage = usage != nullptr ? usage + 1 : nullptr;
    if (line == 2) {
      middle = usage;
    }
  }
  if (usage == nullptr) {
    usage = middle = english_about + std::strlen(english_about);
  }
  const char* title = utf8 ? utf8_translation(kAboutTitle) : _(kAboutTitle);
  const char* example = utf8 ? utf8_translation(kAboutUsage) : _(kAboutUsage);
  const std::size_t room = sizeof kTitleIndent + std::strlen(title) + sizeof kVersionIndent +
                           sizeof "hibiopen " HIBIOPEN_VERSION +
                           static_cast<std::size_t>(usage - middle) + std::strlen(example) + 4;
  char* text = static_cast<char*>(std::malloc(room));
  if (text != nullptr) {
    format_into(text, room, "%s%s\n%shibiopen " HIBIOPEN_VERSION "\n%.*s%s", kTitleIndent, title,
                kVersionIndent, static_cast<int>(usage - middle), middle, example);
  }
  return text;
}

}  // namespace hibiopen::platform::posix
