#include "platform/posix/locale_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

namespace hibiopen::platform {
namespace posix {

bool is_shift_jis_codeset(const char* codeset) {
  static const char* const kNames[] = {"SHIFT_JIS",   "SHIFT-JIS", "SJIS",          "CP932",
                                       "WINDOWS-31J", "MS_KANJI",  "SHIFT_JISX0213"};
  for (const char* name : kNames) {
    if (strcasecmp(codeset, name) == 0) {
      return true;
    }
  }
  return false;
}

bool is_utf8_codeset(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

const char* codeset_of_locale_name(const char* name) {
  if (name == nullptr || name[0] == '\0' || std::strcmp(name, "C") == 0 ||
      std::strcmp(name, "POSIX") == 0) {
    return kAsciiCodeset;
  }
  // language[_territory][.codeset][@modifier]
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) {
    return nullptr;
  }
  const char* codeset = dot + 1;
  const char* at = std::strchr(codeset, '@');
  const std::size_t size =
      at != nullptr ? static_cast<std::size_t>(at - codeset) : std::strlen(codeset);
  if ((size == 5 && strncasecmp(codeset, "UTF-8", 5) == 0) ||
      (size == 4 && strncasecmp(codeset, "UTF8", 4) == 0)) {
    return kUtf8Codeset;
  }
  return nullptr;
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
  const char* dot = name != nullptr ? std::strchr(name, '.') : nullptr;
  if (dot == nullptr) {
    return false;
  }
  const std::size_t size = std::strcspn(dot + 1, "@");
  if (size == 0 || size >= out_size) {
    return false;
  }
  std::memcpy(out, dot + 1, size);
  out[size] = '\0';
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
      if (std::setlocale(LC_CTYPE, "") != nullptr) {
        // Kept, since a later change of locale may overwrite the system's text.
        std::strncpy(loaded, nl_langinfo(CODESET), sizeof loaded - 1);
      } else if (!codeset_named_in(name, loaded, sizeof loaded)) {
        // Neither loaded nor named: the C locale's.
        std::strncpy(loaded, kAsciiCodeset, sizeof loaded - 1);
      }
      codeset = loaded;
    }
  }
  return codeset;
}

}  // namespace posix

const LeadBytes& lead_bytes() {
  return posix::is_shift_jis_codeset(posix::locale_codeset()) ? cp932_lead_bytes()
                                                              : no_lead_bytes();
}

}  // namespace hibiopen::platform
