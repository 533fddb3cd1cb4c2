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

// Under the UTF-8 code page that the program's manifest asks for: Korean,
// Japanese, Cyrillic and an emoji (four bytes in UTF-8) in one line, which no
// other ANSI code page spells. The source and the execution character set are
// UTF-8.
TEST(CommandLine, KeepsTextOfAnyScriptUnderUtf8) {
  if (GetACP() != CP_UTF8) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 65001";
  }
  const char* const lines[] = {
      "PROG.EXE 345678 한글*.txt",
      "\"C:\\日報\\PROG.EXE\" 345678 App.exe \"C:\\Отчёты\\日報*.LOG\"",
      "PROG.EXE 345678 😀*.LOG",
  };
  expect_lines_seen(std::begin(lines), std::end(lines));
}

// Each run names the code page it must get (1252, 932 or 65001), so that the
// tests of one code page cannot all be skipped unnoticed.
TEST(AnsiCodePage, IsTheOneTheRunAsksFor) {
  char wanted[16];
  const DWORD size = GetEnvironmentVariableA("HIBIOPEN_TEST_ACP", wanted, sizeof wanted);
  if (size == 0 || size >= sizeof wanted) {
    GTEST_SKIP() << "HIBIOPEN_TEST_ACP is not set";
  }
  EXPECT_EQ(std::to_string(GetACP()), wanted);
}

}  // namespace
}  // namespace hibiopen::platform
