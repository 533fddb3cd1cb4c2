// The one pass every run makes, as a plan and an act: the plan decides what
// the run does without doing any of it, the act does it.
#pragma once

#include <cstddef>

#include "app/messages.h"
#include "datefile/resolve.h"
#include "platform/platform.h"

namespace hibiopen {

// What one run does: it ends with a message and the exit status that goes
// with it, or it makes one shell request.
struct Plan {
  bool opens;  // false: the message ends the run
  Message message;
  int status;                      // the message's exit status
  platform::ShellRequest request;  // with opens; its texts live in the run's texts
};

// The run's working texts: one block, with room in each text for the whole
// command tail and a terminator, which holds any token, the target (the
// pattern less its '*' plus a key as long as the selector, both tokens of the
// tail) and the argument list.
struct RunTexts {
  char* block;
  std::size_t capacity;
};

// Makes the working texts for tail; false without memory.
bool make_run_texts(const char* tail, RunTexts* texts);
void release_run_texts(RunTexts* texts);

// Counts the tokens of the command tail and, by their number, plans the about
// box, the complaint that the command line is too short, or the file of the
// day looked for as search says and the request that opens it: 0 for the
// about box, kExitUsage for a command line too short or a bad selector,
// kExitNothingToOpen when no day's file was found or the search failed.
Plan plan_run(const char* tail, const Search& search, const RunTexts& texts);

// Shows the plan's message, or issues its request. Returns the exit status:
// the message's, or what the launch returned.
int act(const Plan& plan);

// A whole run over the command tail: the plan, looking for today's file then
// yesterday's (or as search says), and the act. Returns the process's exit
// status.
int run(const char* tail, const Search& search = Search());

}  // namespace hibiopen
