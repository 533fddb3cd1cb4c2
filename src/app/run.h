// The one pass every run makes.
#pragma once

namespace hibiopen {

// Counts the tokens of the command tail and, by their number, shows the about
// box, complains that the command line is too short, or resolves the file of
// the day and launches it. Returns the process's exit status: 0 for the about
// box and a launch made, kExitUsage for a command line too short or a bad
// selector, kExitNothingToOpen when neither today's nor yesterday's file was
// found or the search failed, and otherwise what the launch returned.
int run(const char* tail);

}  // namespace hibiopen
