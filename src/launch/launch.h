// Handing the file of the day to the shell's open operation.
#pragma once

namespace hibiopen {

// What resolution hands to the launch.
struct LaunchTarget {
  const char* text;  // the target, quotes included
  const char* path;  // the target by the rule of the test path
  bool found;        // whether the file-status query found path
};

// Working texts of launch_target, each with room for the command tail and a
// terminator.
struct LaunchTexts {
  char* application;
  char* parameters;
  char* arguments;
};

// Issues one open request for a tail of token_count tokens (2 or more):
//   2 tokens: the target itself is opened, with empty parameters;
//   3 tokens: token 2 is run with the target as its parameters;
//   more:     token 2 is run with tokens 3 to token_count - 1, each followed by
//             one space, then the target.
// Tokens keep their quotes. The tail is read once, front to back. The request
// also carries the application, the extra arguments one by one and the
// target's path, for platforms that start programs from argument vectors.
// Returns the exit status that the platform's shell_open gives.
int launch_target(int token_count, const char* tail, const LaunchTarget& target,
                  const LaunchTexts& texts);

}  // namespace hibiopen
