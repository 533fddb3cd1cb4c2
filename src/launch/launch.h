// Handing the file of the day to the shell's open operation.
#pragma once

#include "platform/platform.h"

namespace hibiopen {

// What resolution hands to the launch.
struct LaunchTarget {
  const char* text;  // the target, quotes included
  const char* path;  // the target by the rule of the test path
  bool found;        // whether the file-status query found path
};

// Working texts of launch_request, each with room for the command tail and a
// terminator.
struct LaunchTexts {
  char* application;
  char* arguments;
};

// The one open request for a tail of token_count tokens (2 or more):
//   2 tokens: the target itself is opened;
//   3 tokens: token 2 is run with the target;
//   more:     token 2 is run with tokens 3 to token_count - 1, then the target.
// Tokens keep their quotes. The tail is read once, front to back; the
// application and the extra arguments are written into texts.
platform::ShellRequest launch_request(int token_count, const char* tail, const LaunchTarget& target,
                                      const LaunchTexts& texts);

// Issues the request. Returns the exit status that the platform's shell_open
// gives.
int launch_target(const platform::ShellRequest& request);

}  // namespace hibiopen
