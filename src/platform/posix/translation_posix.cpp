#include "platform/posix/translation_posix.h"

#include <libintl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <map>

#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"

namespace hibiopen::platform::posix {

std::optional<std::string> catalogue_folder(std::string_view program_path) {
  // PREFIX/bin/hibiopen: the prefix ends at the last slash but one.
  const std::size_t last_slash = program_path.rfind('/');
  if (last_slash == std::string_view::npos || last_slash == 0) {
    return std::nullopt;
  }
  const std::size_t prefix_end = program_path.rfind('/', last_slash - 1);
  if (prefix_end == std::string_view::npos) {
    return std::nullopt;
  }
  // The folder that the build installs the catalogues in, under the prefix.
  std::string folder = std::string(program_path.substr(0, prefix_end)) + "/share/locale";
  if (folder.size() >= PATH_MAX) {
    return std::nullopt;
  }
  return folder;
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
  std::string program(PATH_MAX, '\0');
  const ssize_t size = readlink("/proc/self/exe", program.data(), program.size() - 1);
  if (size > 0) {
    program.resize(static_cast<std::size_t>(size));
    if (const std::optional<std::string> folder = catalogue_folder(program)) {
      bindtextdomain(kTextDomain, folder->c_str());
    }
  }
  bind_textdomain_codeset(kTextDomain, kUtf8Codeset);
  bind_textdomain_codeset(kLibcDomain, kUtf8Codeset);
}

// The translation of english in domain, by the rule of _().
const char* translate(const char* domain, const char* english) {
  use_the_users_language();
  const char* utf8 = dgettext(domain, english);
  const char* codeset = locale_codeset();
  if (utf8 == english || is_utf8_codeset(codeset)) {
    return utf8;
  }
  // Translations given in a code set other than UTF-8, by the address of
  // their English text, kept for the rest of the run (a run translates a
  // handful of texts at most); none where the code set cannot hold one. A
  // map's texts stay where they are as it grows.
  static std::map<const char*, std::optional<std::string>> converted;
  auto found = converted.find(english);
  if (found == converted.end()) {
    found = converted.emplace(english, convert_text(utf8, kUtf8Codeset, codeset)).first;
  }
  return found->second ? found->second->c_str() : english;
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
  std::string_view header = dgettext(kTextDomain, kHeaderEntry);
  while (!header.empty()) {
    const std::string_view line = header.substr(0, header.find('\n'));
    if (line == "Language: ja" || line.starts_with("Language: ja_")) {
      return true;
    }
    header.remove_prefix(std::min(line.size() + 1, header.size()));
  }
  return false;
}

}  // namespace hibiopen::platform::posix
