#include <windows.h>

#include "platform/platform.h"

namespace hibiopen::platform {

const char* command_line(int, char**) {
  // Windows hands the program its command line as one text; the arguments the
  // C run time split from it are not used.
  return GetCommandLineA();
}

bool answer_standard_option(int, char**) {
  // Windows programs have no such conventions; HIBIOPEN.EXE --help is one
  // token like any other.
  return false;
}

}  // namespace hibiopen::platform
