// What the Linux program teaches of its use: hibiopen --help, and the about
// box, whose usage example is the Linux command line instead of Windows'.
#pragma once

#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {

// What hibiopen --help prints, in English; translated where it is printed.
inline constexpr char kUsage[] =
    // TRANSLATORS: hibiopen --help. SELECTOR, APPLICATION, ARGUMENT and
    // PATTERN name the parts of the command line; the example commands stay
    // as they are. Keep each line within 80 columns (a Japanese character
    // takes two).
    N_("Usage: hibiopen SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'\n"
       "  or:  hibiopen --launcher NAME SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'\n"
       "Opens the file whose name carries today's date, or yesterday's when today's\n"
       "is missing: each digit 1-8 of SELECTOR picks a character of the date YYYYMMDD,\n"
       "and the characters picked take the place of the first * of PATTERN. With an\n"
       "APPLICATION, that program is run with the ARGUMENTs and the file; without,\n"
       "the desktop's opener opens the file. With --launcher, hibiopen instead puts a\n"
       "launcher called NAME in the applications menu, which runs that command in the\n"
       "current folder.\n"
       "\n"
       "Keep PATTERN in quotes, so that the shell hands its * on to hibiopen.\n"
       "\n"
       "  hibiopen 345678 'NI*.LOG'         opens NI970321.LOG on 21 March 1997\n"
       "  hibiopen 345678 less 'NI*.LOG'    runs less on it\n"
       "  hibiopen 78 '*.jpg'               opens 21.jpg\n"
       "  hibiopen --launcher \"Today's log\" 345678 mousepad 'NI*.LOG'\n"
       "\n"
       "Selector digits: 1 to 4, the year; 5 and 6, the month; 7 and 8, the day.\n"
       "Without arguments hibiopen shows its about box. Its messages follow the\n"
       "language of the locale.\n"
       "\n"
       "Exit status: 0 when the file was opened or the program started (at a\n"
       "terminal, the program's own status), 1 when there is no file of today or\n"
       "yesterday, 2 when the command line is wrong, 126 or 127 when the program\n"
       "or the opener could not be started or was not found.\n"
       "See hibiopen(1).\n");

// The about box's caption and text in the user's language, in UTF-8 for a
// box (utf8 true) or by the rule of _() for standard error: its first line
// says what the program is, its second the version as --version prints it,
// then the lines of the program's own about box that name its makers (lines
// 3 to 8 of english_about, its English text), and last the usage example as
// typed at a shell or in a desktop launcher. The text is new, to release with
// free(), or nullptr without memory.
const char* about_caption(bool utf8);
char* about_text(const char* english_about, bool utf8);

}  // namespace hibiopen::platform::posix
