// hibiopen --print SELECTOR [APPLICATION [ARGUMENT...]] PATTERN: the path of
// the file that the same command would open, for a command whose file is not
// its last argument: cp "$(hibiopen --print 345678 'NI*.LOG')" backup/.
#pragma once

namespace hibiopen::cli {

// Prints, as one line on standard output, the path of the file that a run
// of the command tail would open, today's else yesterday's (or as --days
// gave days), as the run hands it on (a relative one after "./"); opens and
// starts nothing. A run that would end in a message has it said on standard
// error only, never in a box. Returns the exit status: 0 when printed, that
// of the message otherwise, 1 when the path could not be written.
int print_file(const char* tail, int days);

}  // namespace hibiopen::cli
