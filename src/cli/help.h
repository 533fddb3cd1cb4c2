// What hibiopen --help prints.
#pragma once

#include "platform/posix/translation_posix.h"

namespace hibiopen::cli {

// What hibiopen --help prints, in English; translated where it is printed.
inline constexpr char kUsage[] =
    // TRANSLATORS: hibiopen --help. SELECTOR, APPLICATION, ARGUMENT and
    // PATTERN name the parts of the command line; the example commands stay
    // as they are. Keep each line within 80 columns (a Japanese character
    // takes two).
    N_("Usage: hibiopen [--days N] SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'\n"
       "  or:  hibiopen --launcher NAME [--days N] SELECTOR [APPLICATION [ARGUMENT...]]\n"
       "                'PATTERN'\n"
       "  or:  hibiopen --print [--days N] SELECTOR [APPLICATION [ARGUMENT...]]\n"
       "                'PATTERN'\n"
       "Opens the file whose name carries today's date, or yesterday's when today's\n"
       "is missing: each digit 1-8 of SELECTOR picks a character of the date YYYYMMDD,\n"
       "and the characters picked take the place of the first * of PATTERN; a - _ .\n"
       "or / after the first digit stands for itself. With --days N, today and the\n"
       "days before it are tried, N in all (1 to 366), and the newest file is opened.\n"
       "With an APPLICATION, that program is run with the ARGUMENTs and the file;\n"
       "without, the desktop's opener opens the file. With --launcher, hibiopen\n"
       "instead puts a launcher called NAME in the applications menu, which runs that\n"
       "command in the current folder. With --print, it prints the path of the file\n"
       "that the command would open, and opens nothing.\n"
       "\n"
       "Keep PATTERN in quotes, so that the shell hands its * on to hibiopen.\n"
       "\n"
       "  hibiopen 345678 'NI*.LOG'         opens NI970321.LOG on 21 March 1997\n"
       "  hibiopen 345678 less 'NI*.LOG'    runs less on it\n"
       "  hibiopen 78 '*.jpg'               opens 21.jpg\n"
       "  hibiopen 1234-56-78 '*.md'        opens 1997-03-21.md, the daily note\n"
       "  hibiopen --days 4 345678 'NI*.LOG'  on a Monday, Friday's log at the latest\n"
       "  hibiopen --launcher \"Today's log\" 345678 mousepad 'NI*.LOG'\n"
       "  cp \"$(hibiopen --print 345678 'NI*.LOG')\" backup/\n"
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

// What hibiopen --launcher says when it is given too few arguments.
// TRANSLATORS: hibiopen --launcher without a name, a selector and a pattern.
// NAME, SELECTOR, APPLICATION, ARGUMENT and PATTERN as in hibiopen --help.
inline constexpr char kLauncherUsage[] =
    N_("Usage: hibiopen --launcher NAME [--days N] SELECTOR [APPLICATION [ARGUMENT...]]\n"
       "                'PATTERN'\n"
       "Makes a launcher called NAME in the applications menu, which runs the command\n"
       "after NAME in the current folder. See hibiopen(1).");

// What hibiopen --print says when it is given too few arguments.
inline constexpr char kPrintUsage[] =
    // TRANSLATORS: hibiopen --print without a selector and a pattern.
    // SELECTOR, APPLICATION, ARGUMENT and PATTERN as in hibiopen --help.
    N_("Usage: hibiopen --print [--days N] SELECTOR [APPLICATION [ARGUMENT...]]\n"
       "                'PATTERN'\n"
       "Prints the path of the file that the command after --print would open, and\n"
       "opens nothing. See hibiopen(1).");

}  // namespace hibiopen::cli
