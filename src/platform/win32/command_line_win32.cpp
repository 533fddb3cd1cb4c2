#include <windows.h>

#include "platform/platform.h"

namespace hibiopen::platform {

const char* command_line() {
  // Windows hands the program its command line as one text, which the run
  // splits itself; the arguments a C run time would split from it are not
  // used. Windows programs have no options of a convention (HIBIOPEN.EXE
  // --help is one token like any other), and nothing is answered before the
  // run.
  return GetCommandLineA();
}

}  // namespace hibiopen::platform
