// The program's entry, the same on every platform: the raw command line from
// the platform layer, the command tail found in it by the start-up rule, and
// one run over that tail.
#include "app/run.h"
#include "app/startup.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  namespace platform = hibiopen::platform;
  const char* line = platform::command_line(argc, argv);
  return hibiopen::run(hibiopen::skip_program_name(line, platform::lead_bytes()));
}
