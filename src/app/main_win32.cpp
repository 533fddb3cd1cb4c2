// HIBIOPEN.EXE's main: the raw command line as Windows hands it over, the
// command tail found in it by the start-up rule, and one run over that tail,
// whose exit status the process ends with. (The Linux program's main is its
// front end's, src/cli/main.cpp.)
#include "app/run.h"
#include "cmdline/startup.h"
#include "platform/platform.h"

int main(int, char**) {
  namespace platform = hibiopen::platform;
  return hibiopen::run(
      hibiopen::skip_program_name(platform::command_line(), platform::lead_bytes()));
}
