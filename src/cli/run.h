// The run of the command, as the Linux program makes it: the selector may
// hold separators, and --days N looks back over N days instead of two, with a
// NotFound message of the program's own words that says how many.
#pragma once

#include "app/run.h"
#include "datefile/resolve.h"

namespace hibiopen::cli {

// How the Linux program looks for the file of the day: lookup as given,
// separators in the selector, and days days in all (today and yesterday
// when days is 0, without --days).
Search search_for(int days, Lookup lookup = Lookup::Files);

// A run of the command tail, as search_for(days) looks: the plan, then the
// act, which shows the message or makes the request. Returns the exit status.
int run_command(const char* tail, int days);

// Writes the message that plan ends with on standard error alone, never in a
// box: for a command typed at a terminal to make a launcher or to print a
// path. days as for run_command.
void write_plan_message(const Plan& plan, int days);

}  // namespace hibiopen::cli
