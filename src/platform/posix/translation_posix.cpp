#include "platform/posix/translation_posix.h"

#include <libintl.h>
#include <limits.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/text_posix.h"

namespace hibiopen::platform::posix {

bool catalogue_folder(const char* program_path, char* folder, std::size_t folder_size) {
  // PREFIX/bin/hibiopen: the prefix ends at the last slash but one.
  const char* prefix_end = nullptr;
  const char* last_slash = nullptr;
  for (const char* p = program_path; *p != '\0'; ++p) {
    if (*p == '/') {
      prefix_end = last_slash;
      last_slash = p;
    }
  }
  if (prefix_end == nullptr) {
    return false;
  }
  // The folder that the build installs the catalogues in, under the prefix.
  constexpr char kLocaleFolder[] = "/share/locale";
  const std::size_t prefix_size = static_cast<std::size_t>(prefix_end - program_path);
  if (prefix_size + sizeof kLocaleFolder > folder_size) {
    return false;
  }
  std::memcpy(folder, program_path, prefix_size);
  std::memcpy(folder + prefix_size, kLocaleFolder, sizeof kLocaleFolder);
  return true;
}

namespace {

// The C library's own text domain, which holds the translations of its
// error texts.
constexpr char kLibcDomain[] = "libc";

// Loads what a text in the user's language needs, once: the messages
// locale, which chooses the language, and the program's catalogues, found
// beside the program wherever it was installed (a package's /usr, or
// /usr/local), and otherwise in gettext's own default folder. Translations
// come in UTF-8, which holds every language; each is then given in the
// locale's code set, or in English where that cannot hold it.
void use_the_users_language() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  std::setlocale(LC_MESSAGES, "");
  char program[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", program, sizeof program - 1);
  char folder[PATH_MAX];
  if (size > 0) {
    program[size] = '\0';
    if (catalogue_folder(program, folder, sizeof folder)) {
      bindtextdomain(kTextDomain, folder);
    }
  }
  bind_textdomain_codeset(kTextDomain, kUtf8Codeset);
  bind_textdomain_codeset(kLibcDomain, kUtf8Codeset);
}

// Translations given in a code set other than UTF-8, kept for the rest of
// the run: a run translates a handful of texts at most. Held here, so that
// a leak checker sees them in use.
struct Converted {
  const char* english;
  char* text;
};
Converted converted[32];
std::size_t converted_count = 0;

// The translation of english in domain, by the rule of _().
const char* translate(const char* domain, const char* english) {
  use_the_users_language();
  const char* utf8 = dgettext(domain, english);
  const char* codeset = locale_codeset();
  if (utf8 == english || is_utf8_codeset(codeset)) {
    return utf8;
  }
  for (std::size_t i = 0; i < converted_count; ++i) {
    if (converted[i].english == english) {
      return converted[i].text != nullptr ? converted[i].text : english;
    }
  }
  char* text = convert_text(utf8, kUtf8Codeset, codeset);
  if (converted_count < sizeof converted / sizeof converted[0]) {
    converted[converted_count++] = {english, text};
  } else if (text != nullptr) {
    // More texts than a run says: this one is given in English.
    std::free(text);
    text = nullptr;
  }
  return text != nullptr ? text : english;
}

}  // namespace

const char* _(const char* english) {
  return translate(kTextDomain, english);
}

const char* utf8_translation(const char* english) {
  use_the_users_language();
  return dgettext(kTextDomain, english);
}

const char* error_text(int error) {
  // The C library's English text, which its catalogues translate.
  // The C library names every error it knows; what it does not know is not
  // one of its own.
  const char* english = strerrordesc_np(error);
  return translate(kLibcDomain, english != nullptr ? english : "Unknown error");
}

bool messages_in_japanese() {
  use_the_users_language();
  // The header of the catalogue that gettext chose, the translation of the
  // empty text, names its language; with no catalogue there is none.
  constexpr char kHeaderEntry[] = "";
  const char* header = dgettext(kTextDomain, kHeaderEntry);
  for (const char* line = header; line != nullptr && *line != '\0';) {
    if (starts_with(line, "Language: ja") && (line[12] == '\n' || line[12] == '_')) {
      return true;
    }
    line = std::strchr(line, '\n');
    line = line != nullptr ? line + 1 : nullptr;
  }
  return false;
}

}  // namespace hibiopen::platform::posix
