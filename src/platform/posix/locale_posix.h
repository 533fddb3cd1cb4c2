// What the process's locale says about its code set.
#pragma once

namespace hibiopen::platform::posix {

// Whether a code set name (as nl_langinfo(CODESET) gives it) is Shift_JIS or
// one of its variants, whose lead bytes are those of code page 932.
bool is_shift_jis_codeset(const char* codeset);

// Whether a locale name, as LC_ALL, LC_CTYPE or LANG give it (nullptr or empty
// when none is set), already tells that its code set is not Shift_JIS: the C
// and POSIX locales, and names whose code set part is UTF-8. Any other locale
// has to be loaded to be known.
bool locale_name_rules_out_shift_jis(const char* name);

}  // namespace hibiopen::platform::posix
