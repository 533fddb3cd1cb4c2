#include "cli/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hibiopen::cli {
namespace {

using Strings = std::vector<std::string>;

TEST(ExecArgument, BareWhenPlainQuotedOtherwisePercentDoubled) {
  const struct {
    const char* argument;
    const char* written;
  } cases[] = {
      {"345678", "345678"},
      {"-R", "-R"},
      {"--prompt=x,y:z+w@v", "--prompt=x,y:z+w@v"},
      {"logs/NI.LOG", "logs/NI.LOG"},
      {"日報.LOG", "日報.LOG"},
      {"100%", "100%%"},
      {"%f", "%%f"},
      // Every reserved character puts the argument in quotes.
      {"NI*.LOG", "\"NI*.LOG\""},
      {"", "\"\""},
      {"My Logs", "\"My Logs\""},
      {"tab\there", "\"tab\there\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"it's", "\"it's\""},
      {"a;b", "\"a;b\""},
      {"~/x", "\"~/x\""},
      {"#1", "\"#1\""},
      {"(a|b)&<c>?", "\"(a|b)&<c>?\""},
      // In quotes, " ` $ \ take a backslash, and % is still doubled.
      {"$HOME", "\"\\$HOME\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\LOG", "\"C:\\\\LOG\""},
      {"`id`", "\"\\`id\\`\""},
      {"50% off", "\"50%% off\""},
      {"日報*.LOG", "\"日報*.LOG\""},
      // Not reserved, but read as a shell reads them by some launchers.
      {"[ab]{c}!d", "\"[ab]{c}!d\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exec_argument(c.argument), c.written) << c.argument;
  }
}

TEST(EscapeValue, BackslashControlsAndOuterSpaces) {
  const struct {
    const char* value;
    const char* escaped;
  } cases[] = {
      {"plain words", "plain words"},
      {"a\\b", "a\\\\b"},
      {"x\ty\nz\r", "x\\ty\\nz\\r"},
      {"  two  words  ", "\\s\\stwo  words\\s\\s"},
      {" ", "\\s"},
      {"", ""},
      {"日報 ", "日報\\s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_value(c.value), c.escaped) << c.value;
  }
}

// The Exec value: each argument quoted, then the whole escaped as a value, so
// that a backslash in an argument takes four and a dollar sign two.
TEST(ExecCommandLine, QuotedThenEscaped) {
  const struct {
    const char* program;
    Strings arguments;
    const char* command_line;
    const char* value;
  } cases[] = {
      {"/usr/bin/hibiopen",
       {"345678", "mousepad", "logs/NI*.LOG"},
       "/usr/bin/hibiopen 345678 mousepad \"logs/NI*.LOG\"",
       "/usr/bin/hibiopen 345678 mousepad \"logs/NI*.LOG\""},
      {"/opt/my apps/hibiopen",
       {"78", "C:\\LOG", "$x", "", "tab\tx", "*.jpg"},
       "\"/opt/my apps/hibiopen\" 78 \"C:\\\\LOG\" \"\\$x\" \"\" \"tab\tx\" \"*.jpg\"",
       "\"/opt/my apps/hibiopen\" 78 \"C:\\\\\\\\LOG\" \"\\\\$x\" \"\" \"tab\\tx\" \"*.jpg\""},
      {"/usr/bin/hibiopen", {}, "/usr/bin/hibiopen", "/usr/bin/hibiopen"},
  };
  for (const auto& c : cases) {
    const std::string line = exec_command_line(c.program, c.arguments);
    EXPECT_EQ(line, c.command_line);
    EXPECT_EQ(escape_value(line), c.value);
  }
}

TEST(EntryTextFault, Utf8WithoutControlCharacters) {
  const struct {
    const char* text;
    bool tab_allowed;
    TextFault fault;
  } cases[] = {
      {"日報 NI*.LOG", false, TextFault::None},
      {"\xF0\x9F\x98\x80", false, TextFault::None},  // beyond the BMP
      {"", false, TextFault::None},
      {"a\tb", true, TextFault::None},
      {"a\tb", false, TextFault::ControlCharacter},
      {"a\nb", true, TextFault::ControlCharacter},
      {"a\rb", true, TextFault::ControlCharacter},
      {"\x1B[31m", true, TextFault::ControlCharacter},
      {"\x7F", true, TextFault::ControlCharacter},
      {"\xC2\x85", true, TextFault::ControlCharacter},  // U+0085, a C1 control
      {"\xC2\xA0", true, TextFault::None},              // U+00A0
      {"\xC6\xFC\xCA\xF3", true, TextFault::NotUtf8},   // 日報 in EUC-JP
      {"\xFF", true, TextFault::NotUtf8},
      {"\xC0\xAF", true, TextFault::NotUtf8},          // '/' in two bytes
      {"\xED\xA0\x80", true, TextFault::NotUtf8},      // a surrogate
      {"\xF4\x90\x80\x80", true, TextFault::NotUtf8},  // past U+10FFFF
      {"\xE6\x97", true, TextFault::NotUtf8},          // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry_text_fault(c.text, c.tab_allowed), c.fault) << c.text;
  }
}

TEST(LauncherFileName, SlugOfTheNameOrAStableHash) {
  const std::string a63(63, 'a');
  const std::string a64(64, 'a');
  const struct {
    std::string name;
    std::string file_name;
  } cases[] = {
      {"Today's log", "hibiopen-today-s-log.desktop"},
      {"  Log  A!! ", "hibiopen-log-a.desktop"},
      {"NI 2026/12", "hibiopen-ni-2026-12.desktop"},
      {"日報 (営業) 2", "hibiopen-2.desktop"},
      {"Ünïcode Ärger", "hibiopen-n-code-rger.desktop"},
      // A name without an ASCII letter or digit: a hash of its UTF-8 bytes,
      // which must not change, or running the command again would make a
      // second launcher instead of updating the first.
      {"日報", "hibiopen-677ca02b.desktop"},
      {"月報", "hibiopen-66295913.desktop"},
      {"日報 (営業)", "hibiopen-b1882d7d.desktop"},
      // At most 64 bytes, never ending in '-'.
      {a64 + "b", "hibiopen-" + a64 + ".desktop"},
      {a63 + " b", "hibiopen-" + a63 + ".desktop"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcher_file_name(c.name), c.file_name) << c.name;
  }
}

LauncherEntry entry_of(const char* name, const char* program, const char* folder,
                       const Strings& arguments) {
  return {name, "Opens the file of the day: NI*.LOG", program, folder, arguments};
}

TEST(DesktopEntryText, TheWholeEntry) {
  const LauncherEntry entry = {" 日報 \\ A",
                               "Opens the file of the day: logs/NI*.LOG",
                               "/usr/bin/hibiopen",
                               "/home/u/My Logs ",
                               {"345678", "mousepad", "logs/NI*.LOG"}};
  const EntryText made = desktop_entry_text(entry);
  ASSERT_EQ(made.fault, EntryFault::None);
  EXPECT_EQ(made.text,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=\\s日報 \\\\ A\n"
            "Comment=Opens the file of the day: logs/NI*.LOG\n"
            "Exec=/usr/bin/hibiopen 345678 mousepad \"logs/NI*.LOG\"\n"
            "TryExec=/usr/bin/hibiopen\n"
            "Path=/home/u/My Logs\\s\n"
            "Icon=hibiopen\n"
            "Terminal=false\n"
            "X-Hibiopen-Launcher=true\n");

  // A Comment that reads as the Name is left out.
  const LauncherEntry same = {"OPENS the file", "Opens the file", "/usr/bin/hibiopen", "/", {}};
  const EntryText without = desktop_entry_text(same);
  ASSERT_EQ(without.fault, EntryFault::None);
  EXPECT_EQ(without.text.find("Comment="), std::string::npos);
}

TEST(DesktopEntryText, RefusesWhatCannotBeWrittenAsItIs) {
  const struct {
    const char* name;
    const char* program;
    const char* folder;
    Strings arguments;
    EntryFault fault;
    TextFault why;
    int argument;
  } cases[] = {
      {"", "/usr/bin/hibiopen", "/logs", {"78", "*.jpg"}, EntryFault::Name, TextFault::None, -1},
      {"a\tb", "/usr/bin/hibiopen", "/logs", {}, EntryFault::Name, TextFault::ControlCharacter, -1},
      {"\xC6\xFC", "/usr/bin/hibiopen", "/logs", {}, EntryFault::Name, TextFault::NotUtf8, -1},
      {"n", "hibiopen", "/logs", {}, EntryFault::Program, TextFault::None, -1},
      {"n", "/opt/a=b/hibiopen", "/logs", {}, EntryFault::ProgramEquals, TextFault::None, -1},
      {"n", "/opt/100%/hibiopen", "/logs", {}, EntryFault::ProgramPercent, TextFault::None, -1},
      {"n", "/opt/\xFF/hibiopen", "/logs", {}, EntryFault::Program, TextFault::NotUtf8, -1},
      {"n", "/usr/bin/hibiopen", "logs", {}, EntryFault::Folder, TextFault::None, -1},
      {"n",
       "/usr/bin/hibiopen",
       "/lo\ngs",
       {},
       EntryFault::Folder,
       TextFault::ControlCharacter,
       -1},
      {"n",
       "/usr/bin/hibiopen",
       "/logs",
       {"345678", "a\nb", "*.LOG"},
       EntryFault::Argument,
       TextFault::ControlCharacter,
       1},
      {"n",
       "/usr/bin/hibiopen",
       "/logs",
       {"345678", "\xC6\xFC\xCA\xF3*.LOG"},
       EntryFault::Argument,
       TextFault::NotUtf8,
       1},
      {"n",
       "/usr/bin/hibiopen",
       "/logs",
       {"\x7F", "*.LOG"},
       EntryFault::Argument,
       TextFault::ControlCharacter,
       0},
  };
  for (const auto& c : cases) {
    const EntryText made = desktop_entry_text(entry_of(c.name, c.program, c.folder, c.arguments));
    EXPECT_EQ(made.fault, c.fault) << c.name << " " << c.program << " " << c.folder;
    EXPECT_EQ(made.why, c.why) << c.name << " " << c.program << " " << c.folder;
    if (c.fault == EntryFault::Argument) {
      EXPECT_EQ(made.argument, c.argument);
    }
    EXPECT_EQ(made.text, "");
  }
}

TEST(LauncherNameIn, TheMarkerInTheDesktopEntryGroup) {
  const struct {
    const char* text;
    bool ours;
    const char* name;
  } cases[] = {
      {"[Desktop Entry]\nName=Log A\nX-Hibiopen-Launcher=true\n", true, "Log A"},
      {"# made by hand\n[Desktop Entry]\r\n  Name = \\sLog\\tA\\\\\\; \r\n"
       "X-Hibiopen-Launcher = true\r\n",
       true, " Log\tA\\\\;"},
      {"[Desktop Entry]\nName=Log A\nName[ja]=ログ\nX-Hibiopen-Launcher=true", true, "Log A"},
      {"[Desktop Entry]\nName=Log A\n", false, nullptr},
      {"[Desktop Entry]\nName=Log A\nX-Hibiopen-Launcher=false\n", false, nullptr},
      {"[Desktop Entry]\nName=Log A\nX-Hibiopen-Launcher=true\nX-Hibiopen-Launcher=no\n", false,
       nullptr},
      {"[Desktop Entry]\nName=Log A\n[Desktop Action x]\nX-Hibiopen-Launcher=true\n", false,
       nullptr},
      {"[Desktop Entry]\n#X-Hibiopen-Launcher=true\nName=Log A\n", false, nullptr},
      {"[Desktop Entry]\nX-Hibiopen-Launcher=true\nName[ja]=ログ\n", false, nullptr},
      {"X-Hibiopen-Launcher=true\nName=Log A\n", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcher_name_in(c.text).value_or("(not ours)"), c.ours ? c.name : "(not ours)")
        << c.text;
  }
}

}  // namespace
}  // namespace hibiopen::cli
