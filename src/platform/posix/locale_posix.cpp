#include "platform/posix/locale_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace hibiopen::platform::posix {

// Code set and locale names are compared with strcasecmp, whose idea of case
// is the C locale's: the program never sets LC_CTYPE.

bool is_shift_jis_codeset(const char* codeset) {
  for (const char* name :
       {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J", "MS_KANJI", "SHIFT_JISX0213"}) {
    if (strcasecmp(codeset, name) == 0) {
      return true;
    }
  }
  return false;
}

namespace {

// Whether text is name, ASCII letters in any case.
bool is_ignoring_case(std::string_view text, std::string_view name) {
  return text.size() == name.size() && strncasecmp(text.data(), name.data(), name.size()) == 0;
}

// The parts of a locale name, language[_territory][.codeset][@modifier].
struct LocaleName {
  std::string_view language;  // the language and the territory
  std::string_view codeset;   // empty when the name has none
};

LocaleName parts_of(std::string_view name) {
  const std::size_t language_end = std::min(name.find_first_of(".@"), name.size());
  LocaleName parts = {name.substr(0, language_end), {}};
  if (language_end < name.size() && name[language_end] == '.') {
    const std::string_view rest = name.substr(language_end + 1);
    parts.codeset = rest.substr(0, rest.find('@'));
  }
  return parts;
}

// Whether a locale name, as the variables give it, is the C locale: unset,
// empty, C or POSIX.
bool is_c_locale(const char* name) {
  return name == nullptr || name[0] == '\0' || std::strcmp(name, "C") == 0 ||
         std::strcmp(name, "POSIX") == 0;
}

// Whether the system's converter knows codeset, both ways that the layer
// converts.
bool converter_knows(const std::string& codeset) {
  for (const bool to_codeset : {true, false}) {
    const iconv_t converter = to_codeset ? iconv_open(codeset.c_str(), kUtf8Codeset)
                                         : iconv_open(kUtf8Codeset, codeset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      return false;
    }
    iconv_close(converter);
  }
  return true;
}

// The code set of the process's character-type locale: see locale_codeset().
std::string find_locale_codeset() {
  // Loading a locale costs more than the rest of a run; when its name
  // already tells the answer, it is not loaded.
  const char* name = ctype_locale_name();
  if (const char* codeset = codeset_of_locale_name(name)) {
    return codeset;
  }
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale != static_cast<locale_t>(nullptr)) {
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
  }
  // Neither loaded nor named: the C locale's.
  return codeset_named_in(name).value_or(kAsciiCodeset);
}

// Whether the system has the locale name for every category, and its code
// set is UTF-8.
bool is_utf8_locale(const char* name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    return false;
  }
  const bool utf8 = is_utf8_codeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return utf8;
}

// The locale of the dialog programs: see dialog_locale().
std::optional<std::string> choose_dialog_locale() {
  // The user's own locale, as every program would load it: "" for each
  // category from LC_ALL, LC_xxx and LANG.
  if (is_utf8_locale("")) {
    return std::nullopt;
  }
  if (std::optional<std::string> own = utf8_locale_of(ctype_locale_name());
      own && is_utf8_locale(own->c_str())) {
    return own;
  }
  for (const char* fallback : {"C.UTF-8", "en_US.UTF-8"}) {
    if (is_utf8_locale(fallback)) {
      return fallback;
    }
  }
  return std::nullopt;
}

}  // namespace

bool is_utf8_codeset(std::string_view codeset) {
  return is_ignoring_case(codeset, "UTF-8") || is_ignoring_case(codeset, "UTF8");
}

const char* codeset_of_locale_name(const char* name) {
  if (is_c_locale(name)) {
    return kAsciiCodeset;
  }
  return is_utf8_codeset(parts_of(name).codeset) ? kUtf8Codeset : nullptr;
}

const char* ctype_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      return value;
    }
  }
  return nullptr;
}

std::optional<std::string> codeset_named_in(const char* name) {
  if (name == nullptr) {
    return std::nullopt;
  }
  std::string codeset(parts_of(name).codeset);
  if (codeset.empty() || !converter_knows(codeset)) {
    return std::nullopt;
  }
  return codeset;
}

const char* locale_codeset() {
  static const std::string codeset = find_locale_codeset();
  return codeset.c_str();
}

std::optional<std::string> utf8_locale_of(const char* name) {
  // A path names a locale's files, not a language.
  if (is_c_locale(name) || name[0] == '/' || name[0] == '.') {
    return std::nullopt;
  }
  const std::string_view language = parts_of(name).language;
  if (language == "C" || language == "POSIX") {
    return std::nullopt;
  }
  return std::string(language) + ".UTF-8";
}

const std::optional<std::string>& dialog_locale() {
  static const std::optional<std::string> locale = choose_dialog_locale();
  return locale;
}

}  // namespace hibiopen::platform::posix
