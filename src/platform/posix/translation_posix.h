// The POSIX layer's own texts in the user's language, through gettext.
//
// The layer's texts are written in English and marked _("...") where they
// are used, or N_("...") where a constant defines them and _() translates
// them later; xgettext collects both (scripts/update-po), and the catalogues
// in po/ translate them. The five texts of the program's catalogue never come
// here: they are the same bytes in every language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Marks a text for xgettext without translating it: for a constant whose use
// translates it.
#define N_(text) text

namespace hibiopen::platform::posix {

// The text domain: the catalogues are LOCALE/LC_MESSAGES/hibiopen.mo.
inline constexpr char kTextDomain[] = "hibiopen";

// The translation of one of the layer's English texts into the language
// gettext chooses from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (English, the
// text itself, when there is no catalogue for it or the locale is C), in the
// code set of the process's locale (locale_codeset()), the code set of
// everything else the layer writes. Where that code set cannot hold the
// translation (Japanese under an ASCII or Latin-1 character type), the
// English text instead: never a translation with its characters turned into
// question marks. The locale and the catalogue are loaded on the first call,
// so that a run which says nothing of its own loads neither.
const char* _(const char* english);

// The translation of english in UTF-8, whatever the locale's code set: for a
// box, which shows UTF-8, of a text that holds nothing else.
const char* utf8_translation(const char* english);

// The C library's text for an errno value, by the same rule as _().
const char* error_text(int error);

// Whether the language that gettext chooses for the messages is Japanese:
// then the program's five messages are shown in the catalogue's own Japanese
// texts, and otherwise in their English words, like every other word.
bool messages_in_japanese();

// The folder of the catalogues for a program installed at program_path:
// share/locale under the prefix whose bin/ holds it (/usr/bin/hibiopen reads
// /usr/share/locale). None when the path has no folder above the program's
// own, or when the folder's path is too long for the system to open
// (PATH_MAX bytes with its terminator).
std::optional<std::string> catalogue_folder(std::string_view program_path);

}  // namespace hibiopen::platform::posix
