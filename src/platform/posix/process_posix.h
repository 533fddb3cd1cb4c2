// Starting a program and waiting for it: the one way the Linux layer runs
// another program, for the dialog programs and for what the shell request
// starts. Programs are started from an argument vector, never through a
// shell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hibiopen::platform::posix {

// Prepares the process to wait for the programs it starts: a SIGCHLD that
// was inherited as ignored (or with SA_NOCLDWAIT) is set to its default, so
// that every wait for a started program sees its child and how it ended.
void prepare_to_wait_for_programs();

// What the run keeps of the output of a program that it waits for, to judge
// how it ended; what it keeps never reaches the run's own streams.
enum class Capture {
  Nothing,          // it writes where the run writes
  Errors,           // its standard error
  ErrorsAndOutput,  // its standard error and its standard output, together
};

// Whether the run waits for the program.
enum class Wait {
  // Until it ends: a dialog program, whose end says whether its box was
  // shown.
  Always,
  // As if it had been typed at the terminal: when standard input is a
  // terminal the run waits for it, Ctrl-C and Ctrl-\ (SIGINT, SIGQUIT) going
  // to the program alone, and when the program ends by one of them the run
  // ends by the same signal (unless whoever started the run ignores it),
  // so that a shell or a script sees the interrupt. Elsewhere the program
  // runs in a session of its own and the run does not wait.
  AsTyped,
};

struct ProgramOptions {
  Capture capture = Capture::Nothing;
  Wait wait = Wait::Always;
  // Variables ("NAME=value") that replace those of their names in the run's
  // environment, which the program gets otherwise unchanged.
  std::vector<std::string> environment_changes;
};

// The most bytes of a program's output that the run keeps.
inline constexpr std::size_t kCapturedSize = 4095;

struct ProgramRun {
  int error = 0;        // why it could not be started (posix_spawn's error), or 0
  bool waited = false;  // whether the run waited for it
  // How it ended (a wait status), when the run waited and learned it.
  std::optional<int> wait_status;
  std::string output;  // the start of what it wrote, as captured
};

// Runs the program at path with argv (argv[0] first) as options say.
ProgramRun run_program(const std::string& path, const std::vector<std::string>& argv,
                       const ProgramOptions& options);

// A copy of the environment env in which each of the assignments
// ("NAME=value") replaces every variable of its name, the assignments last.
std::vector<std::string> environment_with(char* const* env,
                                          const std::vector<std::string>& assignments);

}  // namespace hibiopen::platform::posix
