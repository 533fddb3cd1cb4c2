// The program's entry, the same on every platform: the raw command line from
// the platform layer, the command tail found in it by the start-up rule, and
// one run over that tail, whose exit status the process ends with. What only
// the platform can answer (on Linux --help, --version, and command lines
// refused as typed) it answers itself, and the run does not happen.
#include "app/run.h"
#include "cmdline/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  namespace platform = hibiopen::platform;
  int status = platform::kExitSuccess;
  const char* line = platform::command_line(argc, argv, &status);
  if (line == nullptr) {
    return status;
  }
  return hibiopen::run(hibiopen::skip_program_name(line, platform::lead_bytes()));
}
