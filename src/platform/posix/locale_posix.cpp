#include "platform/posix/locale_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/posix/text_posix.h"

namespace hibiopen::platform {
namespace posix {

bool is_shift_jis_codeset(const char* codeset) {
  static const char* const kNames[] = {"SHIFT_JIS",   "SHIFT-JIS", "SJIS",          "CP932",
                                       "WINDOWS-31J", "MS_KANJI",  "SHIFT_JISX0213"};
  for (const char* name : kNames) {
    if (same_ignoring_case(codeset, name, std::strlen(name) + 1)) {
      return true;
    }
  }
  return false;
}

namespace {

// Whether the size bytes at codeset name UTF-8, in either spelling and any
// case.
bool names_utf8(const char* codeset, std::size_t size) {
  return (size == 5 && same_ignoring_case(codeset, "UTF-8", 5)) ||
         (size == 4 && same_ignoring_case(codeset, "UTF8", 4));
}

// The parts of a locale name, language[_territory][.codeset][@modifier].
struct LocaleName {
  std::size_t language_size;  // the language and the territory
  const char* codeset;        // nullptr when the name has none
  std::size_t codeset_size;
};

LocaleName parts_of(const char* name) {
  const std::size_t language_size = span_until(name, ".@");
  LocaleName parts = {language_size, nullptr, 0};
  if (name[language_size] == '.') {
    parts.codeset = name + language_size + 1;
    parts.codeset_size = span_until(parts.codeset, "@");
  }
  return parts;
}

// Copies a name into out (out_size bytes), cut to fit, terminated.
void copy_name(char* out, std::size_t out_size, const char* name) {
  const std::size_t size = std::min(std::strlen(name), out_size - 1);
  std::memcpy(out, name, size);
  out[size] = '\0';
}

// Whether a locale name, as the variables give it, is the C locale: unset,
// empty, C or POSIX.
bool is_c_locale(const char* name) {
  return name == nullptr || name[0] == '\0' || same_text(name, "C") || same_text(name, "POSIX");
}

}  // namespace

bool is_utf8_codeset(const char* codeset) {
  return names_utf8(codeset, std::strlen(codeset));
}

const char* codeset_of_locale_name(const char* name) {
  if (is_c_locale(name)) {
    return kAsciiCodeset;
  }
  const LocaleName parts = parts_of(name);
  return parts.codeset != nullptr && names_utf8(parts.codeset, parts.codeset_size) ? kUtf8Codeset
                                                                                   : nullptr;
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

bool codeset_named_in(const char* name, char* out, std::size_t out_size) {
  const LocaleName parts = name != nullptr ? parts_of(name) : LocaleName{0, nullptr, 0};
  if (parts.codeset == nullptr || parts.codeset_size == 0 || parts.codeset_size >= out_size) {
    return false;
  }
  std::memcpy(out, parts.codeset, parts.codeset_size);
  out[parts.codeset_size] = '\0';
  // The converter must know it, both ways that the layer converts.
  for (const bool to_codeset : {true, false}) {
    const iconv_t converter =
        to_codeset ? iconv_open(out, kUtf8Codeset) : iconv_open(kUtf8Codeset, out);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      return false;
    }
    iconv_close(converter);
  }
  return true;
}

const char* locale_codeset() {
  static const char* codeset = nullptr;
  static char loaded[64];
  if (codeset == nullptr) {
    // Loading a locale costs more than the rest of a run; when its name
    // already tells the answer, it is not loaded.
    codeset = codeset_of_locale_name(ctype_locale_name());
    if (codeset == nullptr) {
      const char* name = ctype_locale_name();
      const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
      if (locale != static_cast<locale_t>(nullptr)) {
        copy_name(loaded, sizeof loaded, nl_langinfo_l(CODESET, locale));
        freelocale(locale);
      } else if (!codeset_named_in(name, loaded, sizeof loaded)) {
        // Neither loaded nor named: the C locale's.
        copy_name(loaded, sizeof loaded, kAsciiCodeset);
      }
      codeset = loaded;
    }
  }
  return codeset;
}

bool utf8_locale_of(const char* name, char* out, std::size_t out_size) {
  // A path names a locale's files, not a language.
  if (is_c_locale(name) || name[0] == '/' || name[0] == '.') {
    return false;
  }
  const std::size_t size = parts_of(name).language_size;
  if (size + sizeof ".UTF-8" > out_size || (size == 1 && name[0] == 'C') ||
      (size == 5 && starts_with(name, "POSIX"))) {
    return false;
  }
  std::memcpy(out, name, size);
  std::memcpy(out + size, ".UTF-8", sizeof ".UTF-8");
  return true;
}

namespace {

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

}  // namespace

const char* dialog_locale() {
  static bool chosen = false;
  static char locale[64];
  static const char* answer = nullptr;
  if (chosen) {
    return answer;
  }
  chosen = true;
  // The user's own locale, as every program would load it: "" for each
  // category from LC_ALL, LC_xxx and LANG.
  if (is_utf8_locale("")) {
    return answer;
  }
  if (utf8_locale_of(ctype_locale_name(), locale, sizeof locale) && is_utf8_locale(locale)) {
    answer = locale;
  } else {
    for (const char* fallback : {"C.UTF-8", "en_US.UTF-8"}) {
      if (is_utf8_locale(fallback)) {
        answer = fallback;
        break;
      }
    }
  }
  return answer;
}

}  // namespace posix
}  // namespace hibiopen::platform
