#include "cli/launcher.h"

#include <gtest/gtest.h>

#include <string>

namespace hibiopen::cli {
namespace {

TEST(LauncherName, ConvertedFromTheLocalesCodeSetOrRefused) {
  const struct {
    const char* name;
    const char* codeset;
    NameFault fault;
    const char* utf8;
  } cases[] = {
      {"Today's log", "UTF-8", NameFault::None, "Today's log"},
      {"日報", "UTF-8", NameFault::None, "日報"},
      {"\xC6\xFC\xCA\xF3", "EUC-JP", NameFault::None, "日報"},
      {"\x93\xFA\x95\xF1", "SHIFT_JIS", NameFault::None, "日報"},
      {"Today's log", "ANSI_X3.4-1968", NameFault::None, "Today's log"},
      // Bytes that are no text of the code set.
      {"日報", "ANSI_X3.4-1968", NameFault::NotConvertible, nullptr},
      {"\xC6\xFC\xCA\xF3", "UTF-8", NameFault::NotConvertible, nullptr},
      {"\xFF\xFE", "UTF-8", NameFault::NotConvertible, nullptr},
      {"log", "NO-SUCH-CODESET", NameFault::NotConvertible, nullptr},
      {"", "UTF-8", NameFault::Empty, nullptr},
      {"a\tb", "UTF-8", NameFault::ControlCharacter, nullptr},
      {"two\nlines", "UTF-8", NameFault::ControlCharacter, nullptr},
      {"\xC6\xFC\n", "EUC-JP", NameFault::ControlCharacter, nullptr},
  };
  for (const auto& c : cases) {
    std::string utf8 = "(untouched)";
    EXPECT_EQ(launcher_name(c.name, c.codeset, &utf8), c.fault) << c.name << " " << c.codeset;
    EXPECT_EQ(utf8, c.utf8 != nullptr ? c.utf8 : "(untouched)");
  }
}

// The tests run without the program's catalogues: the English words.
TEST(LauncherComment, ThePatternInUtf8) {
  const struct {
    const char* pattern;
    const char* codeset;
    const char* comment;
  } cases[] = {
      {"logs/NI*.LOG", "UTF-8", "Opens the file of the day: logs/NI*.LOG"},
      {"\xC6\xFC\xCA\xF3*.LOG", "EUC-JP", "Opens the file of the day: 日報*.LOG"},
      // Not text of the code set: as it stands, as the Exec line has it.
      {"日報*.LOG", "ANSI_X3.4-1968", "Opens the file of the day: 日報*.LOG"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcher_comment(c.pattern, c.codeset), c.comment) << c.codeset;
  }
}

}  // namespace
}  // namespace hibiopen::cli
