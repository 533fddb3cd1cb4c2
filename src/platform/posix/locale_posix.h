// What the process's locale says about its code set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hibiopen::platform::posix {

// Whether a code set name (as nl_langinfo(CODESET) gives it) is Shift_JIS or
// one of its variants, whose lead bytes are those of code page 932.
bool is_shift_jis_codeset(const char* codeset);

// Whether a code set name is UTF-8, in either spelling and any case.
bool is_utf8_codeset(std::string_view codeset);

// The code set names for the C locale and for UTF-8, as glibc gives them.
inline constexpr char kAsciiCodeset[] = "ANSI_X3.4-1968";
inline constexpr char kUtf8Codeset[] = "UTF-8";

// The locale name that setlocale(LC_CTYPE, "") would load, from LC_ALL,
// LC_CTYPE or LANG, or nullptr when none is set.
const char* ctype_locale_name();

// The code set that a locale name, as LC_ALL, LC_CTYPE or LANG give it
// (nullptr or empty when none is set), already tells without loading the
// locale: ASCII for the C and POSIX locales, UTF-8 for a name whose code set
// part is UTF-8. nullptr when the locale has to be loaded to be known (a
// locale named without a code set may have been built with any).
const char* codeset_of_locale_name(const char* name);

// The code set part of a locale name ("eucJP" of "ja_JP.eucJP@x"), when the
// name has one that the system's converter knows.
std::optional<std::string> codeset_named_in(const char* name);

// The code set of the process's character-type locale (LC_ALL, LC_CTYPE,
// LANG), looked up once: from its name when that tells, else by loading it;
// for a locale that the system lacks, the code set its name asks for when
// the converter knows it (a terminal set to it reads that), else ASCII.
const char* locale_codeset();

// The locale that the dialog programs are started in, as LC_ALL: none when
// the process's own locale (every category) loads and its code set is UTF-8,
// which they then keep. Otherwise the first UTF-8 locale the system has of:
// the user's language and territory with the code set UTF-8 (ja_JP.eucJP
// gives ja_JP.UTF-8), C.UTF-8, en_US.UTF-8; none when it has none. The texts
// are UTF-8, and zenity takes its options in the locale's code set: in any
// other it refuses them. Chosen once.
const std::optional<std::string>& dialog_locale();

// The UTF-8 locale of a locale name's language and territory: "ja_JP.eucJP@x"
// gives "ja_JP.UTF-8". None for a name without a language (C, POSIX, empty)
// or that is a path.
std::optional<std::string> utf8_locale_of(const char* name);

}  // namespace hibiopen::platform::posix
