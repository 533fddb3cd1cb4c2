// The test program of the Win32 layer. With HIBIOPEN_TEST_LINE_FILE in its
// environment it is instead the child that the command-line tests start with a
// command line of their own: it writes that line to the file and ends.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/test_util_win32.h"

int main(int argc, char** argv) {
  char path[MAX_PATH];
  const DWORD size =
      GetEnvironmentVariableA(hibiopen::win32_test::kLineFileVariable, path, sizeof path);
  if (size > 0 && size < sizeof path) {
    return hibiopen::win32_test::write_command_line(path);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
