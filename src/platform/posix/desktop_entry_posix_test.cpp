#include "platform/posix/desktop_entry_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hibiopen::platform::posix {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The text a function returned, released.
std::string taken(char* text) {
  EXPECT_NE(text, nullptr);
  std::string result = text != nullptr ? text : "";
  std::free(text);
  return result;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The names in a folder.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The line of text that starts with key and '=', without them.
std::string value_of(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) {
      return line.substr(key.size() + 1);
    }
  }
  return "(no " + key + ")";
}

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
    EXPECT_EQ(taken(exec_argument(c.argument)), c.written) << c.argument;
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
    EXPECT_EQ(taken(escape_value(c.value)), c.escaped) << c.value;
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
    std::vector<const char*> arguments;
    for (const std::string& argument : c.arguments) {
      arguments.push_back(argument.c_str());
    }
    const std::string line =
        taken(exec_command_line(c.program, static_cast<int>(arguments.size()), arguments.data()));
    EXPECT_EQ(line, c.command_line);
    EXPECT_EQ(taken(escape_value(line.c_str())), c.value);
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
    char* utf8 = nullptr;
    EXPECT_EQ(launcher_name(c.name, c.codeset, &utf8), c.fault) << c.name << " " << c.codeset;
    if (c.utf8 != nullptr) {
      EXPECT_EQ(taken(utf8), c.utf8);
    } else {
      EXPECT_EQ(utf8, nullptr);
    }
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
    EXPECT_EQ(taken(launcher_comment(c.pattern, c.codeset)), c.comment) << c.codeset;
  }
}

TEST(ApplicationsFolder, XdgDataHomeWhenAbsoluteElseTheHomeFolder) {
  const struct {
    const char* xdg_data_home;
    const char* home;
    const char* folder;  // nullptr: none
  } cases[] = {
      {"/data", "/home/u", "/data/applications"},
      {"/data/", "/home/u", "/data/applications"},
      {nullptr, "/home/u", "/home/u/.local/share/applications"},
      {"", "/home/u", "/home/u/.local/share/applications"},
      {"relative/data", "/home/u/", "/home/u/.local/share/applications"},
      {"~/data", "/home/u", "/home/u/.local/share/applications"},
      {nullptr, "/", "/.local/share/applications"},
      {"/data", nullptr, "/data/applications"},
      {nullptr, nullptr, nullptr},
      {"", "", nullptr},
      {"relative", "home/u", nullptr},
  };
  for (const auto& c : cases) {
    char* folder = applications_folder(c.xdg_data_home, c.home);
    const std::string shown = std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " +
                              (c.home ? c.home : "(unset)");
    if (c.folder == nullptr) {
      EXPECT_EQ(folder, nullptr) << shown;
      std::free(folder);
    } else {
      EXPECT_EQ(taken(folder), c.folder) << shown;
    }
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
    EXPECT_EQ(taken(launcher_file_name(c.name.c_str())), c.file_name) << c.name;
  }
}

LauncherEntry entry_of(const char* name, const char* program, const char* folder,
                       const std::vector<const char*>& arguments) {
  return {name,   "Opens the file of the day: NI*.LOG", program,
          folder, static_cast<int>(arguments.size()),   arguments.data()};
}

TEST(DesktopEntryText, TheWholeEntry) {
  const std::vector<const char*> arguments = {"345678", "mousepad", "logs/NI*.LOG"};
  const LauncherEntry entry = {
      " 日報 \\ A",       "Opens the file of the day: logs/NI*.LOG", "/usr/bin/hibiopen",
      "/home/u/My Logs ", static_cast<int>(arguments.size()),        arguments.data()};
  const EntryText made = desktop_entry_text(entry);
  ASSERT_EQ(made.fault, EntryFault::None);
  EXPECT_EQ(taken(made.text),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=\\s日報 \\\\ A\n"
            "Comment=Opens the file of the day: logs/NI*.LOG\n"
            "Exec=/usr/bin/hibiopen 345678 mousepad \"logs/NI*.LOG\"\n"
            "Path=/home/u/My Logs\\s\n"
            "Icon=hibiopen\n"
            "Terminal=false\n"
            "X-Hibiopen-Launcher=true\n");

  // A Comment that reads as the Name is left out.
  const LauncherEntry same = {"OPENS the file", "Opens the file", "/usr/bin/hibiopen", "/", 0,
                              nullptr};
  const EntryText without = desktop_entry_text(same);
  ASSERT_EQ(without.fault, EntryFault::None);
  EXPECT_EQ(taken(without.text).find("Comment="), std::string::npos);
}

TEST(DesktopEntryText, RefusesWhatCannotBeWrittenAsItIs) {
  const struct {
    const char* name;
    const char* program;
    const char* folder;
    std::vector<const char*> arguments;
    EntryFault fault;
    TextFault why;
    int argument;
  } cases[] = {
      {"", "/usr/bin/hibiopen", "/logs", {"78", "*.jpg"}, EntryFault::Name, TextFault::None, -1},
      {"a\tb", "/usr/bin/hibiopen", "/logs", {}, EntryFault::Name, TextFault::ControlCharacter, -1},
      {"\xC6\xFC", "/usr/bin/hibiopen", "/logs", {}, EntryFault::Name, TextFault::NotUtf8, -1},
      {"n", "hibiopen", "/logs", {}, EntryFault::Program, TextFault::None, -1},
      {"n", "/opt/a=b/hibiopen", "/logs", {}, EntryFault::Program, TextFault::None, -1},
      {"n", "/opt/100%/hibiopen", "/logs", {}, EntryFault::Program, TextFault::None, -1},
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
    EXPECT_EQ(made.text, nullptr);
    std::free(made.text);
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
    char* name = nullptr;
    EXPECT_EQ(launcher_name_in(c.text, &name), c.ours) << c.text;
    if (c.ours) {
      EXPECT_EQ(taken(name), c.name);
    } else {
      EXPECT_EQ(name, nullptr);
    }
  }
}

// A scratch folder for the launchers and the folders they run in, removed
// afterwards.
class Launchers : public ::testing::Test {
 protected:
  void SetUp() override {
    char root_template[] = "/tmp/hibiopen-launcher-XXXXXX";
    ASSERT_NE(mkdtemp(root_template), nullptr);
    root_ = root_template;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

struct Finished {
  int status;  // as waitpid gives it; -1 when it could not be started
  std::string output;
};

// Runs a program found on PATH with argv (no shell) and waits for it; its
// standard output and error, together, come back.
Finished run(const Strings& argv, const fs::path& output_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> pointers;
  for (const std::string& argument : argv) {
    pointers.push_back(const_cast<char*>(argument.c_str()));
  }
  pointers.push_back(nullptr);
  pid_t pid = 0;
  Finished finished = {-1, ""};
  if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    while (waitpid(pid, &finished.status, 0) < 0 && errno == EINTR) {
    }
    finished.output = file_text(output_file);
  }
  posix_spawn_file_actions_destroy(&actions);
  fs::remove(output_file);
  return finished;
}

// Whether a program ended by itself with status 0.
bool succeeded(const Finished& finished) {
  return finished.status >= 0 && WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 0;
}

// Each launcher is written as hibiopen writes it, with a recording program in
// hibiopen's place; desktop-file-validate must have nothing to say of it, and
// gio, which starts it as a desktop does, must start the recorder with the
// very arguments, in the folder the entry names.
TEST_F(Launchers, ValidAndStartTheProgramWithTheArgumentsInTheFolder) {
  // The recorder writes the folder it runs in and its arguments, each
  // NUL-terminated, and puts the record in place whole.
  const fs::path record = root_ / "record";
  fs::create_directories(root_ / "bin dir");
  const fs::path recorder = root_ / "bin dir" / "record-arguments";
  write_file(recorder, "#!/bin/sh\nprintf '%s\\000' \"$(pwd -P)\" \"$@\" > '" + record.string() +
                           ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
  ASSERT_EQ(chmod(recorder.c_str(), 0755), 0);
  // The folder of the logs, with what a value, a quote or a launcher could
  // take for something else in its name, a space at its end among them.
  const fs::path logs = root_ / "My Logs 100% $HOME \"q\" 'q' \\ 日報 ";
  fs::create_directories(logs);
  const std::string xdg_data_home = (root_ / "data").string();
  const std::string folder = taken(applications_folder(xdg_data_home.c_str(), "/nonexistent"));
  // Appended rather than "\"" + recorder.string(): GCC 12 at -O3 reports a
  // false overlap (-Wrestrict) in the insertion at the front of a temporary.
  const std::string quoted_recorder = std::string("\"").append(recorder.string()).append("\"");

  const struct {
    const char* name;
    Strings arguments;
    const char* exec;  // the Exec value after the program; nullptr: not compared
  } cases[] = {
      {"Today's log", {"345678", "NI*.LOG"}, " 345678 \"NI*.LOG\""},
      {"Mousepad", {"345678", "mousepad", "logs/NI*.LOG"}, " 345678 mousepad \"logs/NI*.LOG\""},
      {"less -R",
       {"345678", "less", "-R", "-P", "Log %f (%pb%%)", "My Logs/NI*.LOG"},
       " 345678 less -R -P \"Log %%f (%%pb%%%%)\" \"My Logs/NI*.LOG\""},
      {"Every odd byte",
       {"12345678", "viewer", "", "$HOME", "say \"hi\"", "C:\\LOG\\x", "it's", "a;b", "tab\there",
        "`id`", "~/x", "#1", "(a|b)&<c>?", "%f", "100%", "[ab]{c}!d", "*.jpg"},
       " 12345678 viewer \"\" \"\\\\$HOME\" \"say \\\\\"hi\\\\\"\" \"C:\\\\\\\\LOG\\\\\\\\x\" "
       "\"it's\" \"a;b\" \"tab\\there\" \"\\\\`id\\\\`\" \"~/x\" \"#1\" \"(a|b)&<c>?\" %%f 100%% "
       "\"[ab]{c}!d\" \"*.jpg\""},
      {"日報", {"345678", "日報*.LOG"}, " 345678 \"日報*.LOG\""},
      {"日報 (営業)", {"345678", "xdg-open", "営業/日報*.txt"}, nullptr},
      {" Spaced  name ", {"78", "*.jpg"}, nullptr},
      {"100% \"$HOME\" \\ 'q'", {"345678", "-", "NI*.LOG"}, nullptr},
      {"No arguments", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> arguments;
    for (const std::string& argument : c.arguments) {
      arguments.push_back(argument.c_str());
    }
    const std::string pattern = c.arguments.empty() ? "" : c.arguments.back();
    const std::string comment = taken(launcher_comment(pattern.c_str(), "UTF-8"));
    const LauncherEntry entry = {c.name,
                                 comment.c_str(),
                                 recorder.c_str(),
                                 logs.c_str(),
                                 static_cast<int>(arguments.size()),
                                 arguments.data()};
    const EntryText made = desktop_entry_text(entry);
    ASSERT_EQ(made.fault, EntryFault::None);
    const LauncherResult written = write_launcher(folder.c_str(), c.name, made.text);
    EXPECT_EQ(written.outcome, LauncherOutcome::Written);
    const std::string path = taken(written.path);
    std::free(written.other_name);
    // Made again for the same name, it takes the place of the first.
    const LauncherResult again = write_launcher(folder.c_str(), c.name, made.text);
    std::free(made.text);
    EXPECT_EQ(again.outcome, LauncherOutcome::Replaced);
    EXPECT_EQ(taken(again.path), path);
    std::free(again.other_name);
    const std::string text = file_text(path);
    if (c.exec != nullptr) {
      EXPECT_EQ(value_of(text, "Exec"), quoted_recorder + c.exec);
    }

    const Finished validated = run({"desktop-file-validate", path}, root_ / "validate.out");
    EXPECT_TRUE(succeeded(validated)) << validated.status;
    EXPECT_EQ(validated.output, "") << text;

    const Finished launched = run({"gio", "launch", path}, root_ / "gio.out");
    if (!succeeded(launched)) {
      ADD_FAILURE() << "gio launch: " << launched.status << " " << launched.output << text;
      continue;
    }
    // gio does not wait for what it starts.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(record)) << "the recorder did not run\n" << text;
    const std::string recorded = file_text(record);
    fs::remove(record);
    Strings received;
    for (std::size_t start = 0; start < recorded.size();) {
      const std::size_t end = recorded.find('\0', start);
      ASSERT_NE(end, std::string::npos) << recorded;
      received.push_back(recorded.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), logs.string()) << text;
    EXPECT_EQ(Strings(received.begin() + 1, received.end()), c.arguments) << text;
  }
}

// What a launcher finds in its place: replaced only when hibiopen wrote it
// for the same name; refused, and left as it is, otherwise.
TEST_F(Launchers, AFileInTheWay) {
  const mode_t saved_umask = umask(077);
  enum class InTheWay { Nothing, Foreign, MarkedFalse, OursSameName, OursOtherName, Link, Folder };
  const struct {
    InTheWay in_the_way;
    const char* what;
    LauncherOutcome outcome;
    const char* other_name;
  } cases[] = {
      {InTheWay::Nothing, "nothing, three folders missing", LauncherOutcome::Written, nullptr},
      {InTheWay::Foreign, "an entry of another's", LauncherOutcome::NotOurs, nullptr},
      {InTheWay::MarkedFalse, "the marker false", LauncherOutcome::NotOurs, nullptr},
      {InTheWay::OursSameName, "hibiopen's, same name", LauncherOutcome::Replaced, nullptr},
      {InTheWay::OursOtherName, "hibiopen's, another name", LauncherOutcome::OtherName, "log a"},
      {InTheWay::Link, "a link to hibiopen's", LauncherOutcome::NotOurs, nullptr},
      {InTheWay::Folder, "a folder", LauncherOutcome::NotOurs, nullptr},
  };
  const std::string foreign = "[Desktop Entry]\nType=Application\nName=Log A\nExec=true\n";
  const std::vector<const char*> arguments = {"345678", "NI*.LOG"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path row = root_ / std::to_string(static_cast<int>(c.in_the_way));
    // With nothing in the way, the folder and the two above it are missing.
    const fs::path folder = row / "data" / "applications";
    const fs::path path = folder / "hibiopen-log-a.desktop";
    if (c.in_the_way != InTheWay::Nothing) {
      fs::create_directories(folder);
    }
    const auto entry_for = [&](const char* name, const char* place) {
      const LauncherEntry entry = {name, "c", "/usr/bin/hibiopen", place, 2, arguments.data()};
      const EntryText made = desktop_entry_text(entry);
      EXPECT_EQ(made.fault, EntryFault::None);
      return taken(made.text);
    };
    switch (c.in_the_way) {
      case InTheWay::Nothing:
        break;
      case InTheWay::Foreign:
        write_file(path, foreign);
        break;
      case InTheWay::MarkedFalse:
        write_file(path, foreign + "X-Hibiopen-Launcher=false\n");
        break;
      case InTheWay::OursSameName:
        write_file(path, entry_for("Log A", "/old"));
        break;
      case InTheWay::OursOtherName:
        write_file(path, entry_for("log a", "/old"));
        break;
      case InTheWay::Link:
        // A link to one of hibiopen's own entries is not one.
        write_file(row / "elsewhere.desktop", entry_for("Log A", "/old"));
        fs::create_symlink(row / "elsewhere.desktop", path);
        break;
      case InTheWay::Folder:
        fs::create_directory(path);
        break;
    }
    const std::string before = fs::is_regular_file(path) ? file_text(path) : "";
    const std::set<std::string> names_before =
        fs::exists(folder) ? names_in(folder) : std::set<std::string>();

    const std::string text = entry_for("Log A", "/new");
    const LauncherResult result = write_launcher(folder.c_str(), "Log A", text.c_str());
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(taken(result.path), path.string());
    if (c.other_name != nullptr) {
      EXPECT_EQ(taken(result.other_name), c.other_name);
    } else {
      EXPECT_EQ(result.other_name, nullptr);
      std::free(result.other_name);
    }

    if (c.outcome == LauncherOutcome::Written || c.outcome == LauncherOutcome::Replaced) {
      EXPECT_EQ(file_text(path), text);
      EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
      EXPECT_EQ(names_in(folder), std::set<std::string>{"hibiopen-log-a.desktop"});
    } else {
      // Untouched, and nothing of the attempt beside it.
      EXPECT_EQ(names_in(folder), names_before);
      if (fs::is_regular_file(path)) {
        EXPECT_EQ(file_text(path), before);
      }
      EXPECT_EQ(fs::is_symlink(path), c.in_the_way == InTheWay::Link);
      EXPECT_EQ(fs::is_directory(path), c.in_the_way == InTheWay::Folder);
    }
    if (c.in_the_way == InTheWay::Nothing) {
      for (const fs::path& made : {row, row / "data", folder}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms(0755)) << made;
      }
    }
  }
  umask(saved_umask);
}

// A launcher that cannot be written leaves nothing of the attempt, and the one
// it was to replace stays whole.
TEST_F(Launchers, AFailedWriteLeavesNothingBehind) {
  const std::vector<const char*> arguments = {"345678", "NI*.LOG"};
  const LauncherEntry entry = {"Log A", "c", "/usr/bin/hibiopen", "/logs", 2, arguments.data()};
  const EntryText made = desktop_entry_text(entry);
  ASSERT_EQ(made.fault, EntryFault::None);
  const std::string text = taken(made.text);

  // The folder cannot be made: its path passes through a regular file (which
  // root's rights do not get past).
  write_file(root_ / "file", "not a folder");
  const fs::path through_file = root_ / "file" / "data" / "applications";
  LauncherResult result = write_launcher(through_file.c_str(), "Log A", text.c_str());
  EXPECT_EQ(result.outcome, LauncherOutcome::FolderFailed);
  EXPECT_EQ(result.error, ENOTDIR);
  std::free(result.path);
  std::free(result.other_name);
  EXPECT_EQ(file_text(root_ / "file"), "not a folder");
  EXPECT_EQ(names_in(root_), std::set<std::string>{"file"});

  // The writing itself fails: no file may grow past 16 bytes.
  const fs::path folder = root_ / "applications";
  fs::create_directories(folder);
  const fs::path ours = folder / "hibiopen-log-a.desktop";
  const std::string old_entry = "[Desktop Entry]\nName=Log A\nX-Hibiopen-Launcher=true\n";
  struct rlimit saved_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved_action;
  sigaction(SIGXFSZ, &ignore, &saved_action);
  for (const bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replacing" : "new");
    if (replacing) {
      write_file(ours, old_entry);
    }
    struct rlimit limit = saved_limit;
    limit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    result = write_launcher(folder.c_str(), "Log A", text.c_str());
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    EXPECT_EQ(result.outcome, LauncherOutcome::WriteFailed);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(taken(result.path), ours.string());
    std::free(result.other_name);
    if (replacing) {
      EXPECT_EQ(names_in(folder), std::set<std::string>{"hibiopen-log-a.desktop"});
      EXPECT_EQ(file_text(ours), old_entry);
    } else {
      EXPECT_EQ(names_in(folder), std::set<std::string>{});
    }
  }
  sigaction(SIGXFSZ, &saved_action, nullptr);
}

}  // namespace
}  // namespace hibiopen::platform::posix
