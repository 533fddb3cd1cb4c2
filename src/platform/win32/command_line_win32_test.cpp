#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/test_util_win32.h"

namespace hibiopen::platform {
namespace {

void expect_lines_seen(const char* const* begin, const char* const* end) {
  for (const char* const* line = begin; line != end; ++line) {
    std::string seen;
    ASSERT_TRUE(win32_test::line_seen_by_child(*line, &seen)) << *line;
    EXPECT_EQ(seen, *line);
  }
}

// The program is started with each command line as it stands, and
// GetCommandLineA gives it back byte for byte, for the start-up rule to find
// the tail in: quotes, tabs, empty arguments and runs of spaces included.
TEST(CommandLine, IsTheRealCommandLineAsStarted) {
  const char* const lines[] = {
      "PROG.EXE",
      "PROG.EXE  \t \t",
      "PROG.EXE 345678 NI*.LOG",
      "\"C:\\Program Files\\X\\PROG.EXE\" 345678 NI*.LOG",
      "\"\"345678 NI*.LOG",
      "\"C:\\PROG.EXE 345678 NI*.LOG",
      "PROG.EXE\"345678\" NI*.LOG",
      "PROG.EXE\t345678\tApp.exe\tNI*.LOG",
      "PROG.EXE 345678  App.exe -x \"\"  \"C:\\My Logs\\NI*.LOG\"",
  };
  expect_lines_seen(std::begin(lines), std::end(lines));
}

// Under code page 932: the names hold U+4E88 (0x97 0x5C) and U+8868
// (0x95 0x5C), whose trail bytes are backslashes.
TEST(CommandLine, KeepsDoubleByteTextUnderCodePage932) {
  if (GetACP() != 932) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  }
  const char* const lines[] = {
      "\"C:\\\x97\x5C\x92\xE8\x95\x5C\\PROG.EXE\" 345678 NI*.LOG",
      "PROG.EXE 345678 \"C:\\\x97\x5C\x92\xE8\x95\x5C\\NI*.LOG\"",
  };
  expect_lines_seen(std::begin(lines), std::end(lines));
}

// The run under a Japanese locale names the code page it must get, so that its
// double-byte tests cannot all be skipped unnoticed.
TEST(AnsiCodePage, IsTheOneTheRunAsksFor) {
  char wanted[16];
  const DWORD size = GetEnvironmentVariableA("HIBIOPEN_TEST_ACP", wanted, sizeof wanted);
  if (size == 0 || size >= sizeof wanted) {
    GTEST_SKIP() << "HIBIOPEN_TEST_ACP is not set";
  }
  EXPECT_EQ(std::to_string(GetACP()), wanted);
}

TEST(LeadBytes, AreThoseOfTheAnsiCodePage) {
  const LeadBytes& lead = lead_bytes();
  CPINFO info;
  ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
  for (int byte = 0; byte < 256; ++byte) {
    if (GetACP() == 932) {
      EXPECT_EQ(lead.lead[byte], cp932_lead_bytes().lead[byte]) << byte;
    } else if (info.MaxCharSize == 1) {
      EXPECT_FALSE(lead.lead[byte]) << byte;
    }
  }
}

}  // namespace
}  // namespace hibiopen::platform
