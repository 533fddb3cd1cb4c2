// A recording stand-in for the platform layer, linked into the tests in place
// of the real one. Each test sets the clock and the file-system answers, runs
// the code, and reads back what was asked and shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace hibiopen::fake {

struct ShownMessage {
  std::string text;
  std::string caption;
  unsigned style;
  std::string english_text;
  std::string english_caption;
  bool about;
};

struct ShellCall {
  // The request as the run made it; application is empty and
  // has_application false with two tokens.
  bool has_application;
  std::string application;
  std::vector<std::string> arguments;
  std::string target;
  std::string target_path;
  bool found;
  // The same as the Windows shell takes it: the file, and the parameter text.
  std::string file;
  std::string parameters;
};

struct State {
  // The clock: the date local_today gives, or no date at all.
  bool clock_works = true;
  platform::CivilDate today = {1997, 3, 21};
  int clock_reads = 0;

  // Whether the code page is Shift_JIS (lead bytes of code page 932).
  bool shift_jis = false;

  // Answers of find_entry: a listed path gets its answer; any other path is
  // NotFound. The real file system is never asked.
  std::map<std::string, platform::FileStatus> answers;
  std::vector<std::string> queried;

  // What command_line() gives.
  std::string command_line;

  std::vector<ShownMessage> messages;
  std::vector<ShellCall> launches;
  // What shell_open returns: the exit status of the launch.
  int launch_status = 0;
};

// The state the fake works from; reset() gives a fresh one.
State& state();
void reset();

}  // namespace hibiopen::fake
