#include "platform/posix/shell_open_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/test_support_posix.h"

namespace hibiopen::platform::posix {
namespace {

// The arguments as the launch hands them over: each NUL-terminated, back to
// back.
std::vector<std::string> argv_of(const char* program, const std::vector<std::string>& arguments,
                                 const char* last) {
  std::string block;
  for (const std::string& argument : arguments) {
    block += argument + '\0';
  }
  return make_argv(program, block.data(), static_cast<int>(arguments.size()), last);
}

TEST(MakeArgv, ArgumentsWithoutTheirQuotesAndTheLastAsItStands) {
  using V = std::vector<std::string>;
  const struct {
    const char* program;
    V arguments;
    const char* last;
    V argv;
  } cases[] = {
      {"App.exe", {}, "NI970321.LOG", {"App.exe", "NI970321.LOG"}},
      {"App.exe",
       {"-x", "\"\"", "\"a  b\"c", "d\te"},
       "My Logs/NI970321.LOG",
       {"App.exe", "-x", "", "a  bc", "d\te", "My Logs/NI970321.LOG"}},
      {"a", {"\"unclosed x"}, "", {"a", "unclosed x", ""}},
      // The last is the very name that was tested: its quotes stay.
      {"a", {}, "x\"y/NI970321.LOG", {"a", "x\"y/NI970321.LOG"}},
      // Shell metacharacters are plain bytes of their argument.
      {"a", {"$(touch${IFS}x);`id`&'q'|>f"}, "*", {"a", "$(touch${IFS}x);`id`&'q'|>f", "*"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(argv_of(c.program, c.arguments, c.last), c.argv) << c.program << ' ' << c.last;
  }
}

TEST(RemoveQuotes, DropsEveryQuote) {
  EXPECT_EQ(remove_quotes("\"C:\\My Logs\\x\""), "C:\\My Logs\\x");
  EXPECT_EQ(remove_quotes("a\"\"b\""), "ab");
  EXPECT_EQ(remove_quotes("\"\""), "");
}

TEST(LaunchName, EntriesNeverReadAsAddressesOrOptions) {
  const struct {
    const char* path;
    bool entry;
    const char* name;
  } cases[] = {
      {"NI970321.LOG", true, "./NI970321.LOG"},
      {"C:\\LOG\\19970321.TXT", true, "./C:\\LOG\\19970321.TXT"},
      {"backup:970321.log", true, "./backup:970321.log"},
      {"-NI970321.LOG", true, "./-NI970321.LOG"},
      {"My Logs/NI970321.LOG", true, "./My Logs/NI970321.LOG"},
      {"/var/log/NI970321.LOG", true, "/var/log/NI970321.LOG"},
      {"./NI970321.LOG", true, "./NI970321.LOG"},
      {"../NI970321.LOG", true, "../NI970321.LOG"},
      // Untested names stay as written: an address still reaches the opener.
      {"https://example.org/NI970321.LOG", false, "https://example.org/NI970321.LOG"},
      {"notes.txt", false, "notes.txt"},
      {"", false, ""},
      {"-notes.txt", false, "./-notes.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launch_name(c.path, c.entry), c.name) << c.path << (c.entry ? " (entry)" : "");
  }
}

// The signals a program ignores, from its /proc status: bit n - 1 for signal n.
unsigned long long ignored_signals(const std::string& status_line) {
  std::istringstream in(status_line.substr(status_line.find(':') + 1));
  unsigned long long mask = 0;
  in >> std::hex >> mask;
  return mask;
}

// At a terminal the run waits for the program it starts, and Ctrl-C and
// Ctrl-\ go to that program: it gets them back at their defaults, except the
// ones ignored by whoever started hibiopen (trap '' INT in a script), which
// stay ignored.
TEST(ShellOpen, AWaitedForProgramKeepsTheSignalsIgnoredAtStart) {
  namespace fs = std::filesystem;
  char dir_template[] = "/tmp/hibiopen-signals-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string program = dir + "/report";
  const std::string out = dir + "/ignored";
  std::ofstream(program) << "#!/bin/sh\nexec grep '^SigIgn:' /proc/self/status > \"$1\"\n";
  chmod(program.c_str(), 0755);

  // Standard input becomes a terminal, so that the run waits.
  const StandardInput input(true);
  ASSERT_TRUE(input.ok());
  struct sigaction saved_int = {};
  struct sigaction saved_quit = {};
  sigaction(SIGINT, nullptr, &saved_int);
  sigaction(SIGQUIT, nullptr, &saved_quit);

  const unsigned long long kInt = 1ull << (SIGINT - 1);
  const unsigned long long kQuit = 1ull << (SIGQUIT - 1);
  const struct {
    bool int_ignored;
    bool quit_ignored;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    struct sigaction action = {};
    action.sa_handler = c.int_ignored ? SIG_IGN : SIG_DFL;
    sigaction(SIGINT, &action, nullptr);
    action.sa_handler = c.quit_ignored ? SIG_IGN : SIG_DFL;
    sigaction(SIGQUIT, &action, nullptr);
    fs::remove(out);
    const ShellRequest request = {program.c_str(), "", 0, out.c_str(), out.c_str(), false};
    shell_open(request);
    std::string line;
    std::getline(std::ifstream(out), line);
    ASSERT_FALSE(line.empty()) << "the program did not report";
    const unsigned long long mask = ignored_signals(line);
    EXPECT_EQ((mask & kInt) != 0, c.int_ignored) << line;
    EXPECT_EQ((mask & kQuit) != 0, c.quit_ignored) << line;
    // The run's own dispositions are as they were.
    struct sigaction now_int = {};
    struct sigaction now_quit = {};
    sigaction(SIGINT, nullptr, &now_int);
    sigaction(SIGQUIT, nullptr, &now_quit);
    EXPECT_EQ(now_int.sa_handler, c.int_ignored ? SIG_IGN : SIG_DFL);
    EXPECT_EQ(now_quit.sa_handler, c.quit_ignored ? SIG_IGN : SIG_DFL);
  }

  sigaction(SIGINT, &saved_int, nullptr);
  sigaction(SIGQUIT, &saved_quit, nullptr);
  fs::remove_all(dir);
}

// What a launch ends the run with: at a terminal, where the run waits, the
// program's own status (128 and the signal's number when a signal ended
// it); elsewhere 0 once the program started, whatever it does later; and
// 127 or 126, as a shell gives them, for a program that is not there or
// that is there but cannot be started.
TEST(ShellOpen, TheExitStatusTellsWhatBecameOfTheLaunch) {
  namespace fs = std::filesystem;
  char dir_template[] = "/tmp/hibiopen-status-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const struct {
    const char* name;
    const char* script;  // nullptr: no such file
    int at_terminal;
    int elsewhere;
  } cases[] = {
      {"ok", "#!/bin/sh\nexit 0\n", 0, 0},
      {"three", "#!/bin/sh\nexit 3\n", 3, 0},
      {"terminated", "#!/bin/sh\nkill -TERM $$\n", 128 + SIGTERM, 0},
      {"broken", "#!/nonexistent/interpreter\n", 126, 126},
      {"garbage", "not a program\n", 126, 126},
      {"missing", nullptr, 127, 127},
  };
  for (const auto& c : cases) {
    const std::string program = dir + "/" + c.name;
    if (c.script != nullptr) {
      std::ofstream(program) << c.script;
      chmod(program.c_str(), 0755);
    }
    const std::string target = dir + "/target";
    const ShellRequest request = {program.c_str(), "", 0, target.c_str(), target.c_str(), false};
    for (const bool terminal : {true, false}) {
      int status = -1;
      std::string said;
      {
        const StandardInput input(terminal);
        ASSERT_TRUE(input.ok());
        ::testing::internal::CaptureStderr();
        status = shell_open(request);
        said = ::testing::internal::GetCapturedStderr();
      }
      EXPECT_EQ(status, terminal ? c.at_terminal : c.elsewhere)
          << c.name << (terminal ? " at a terminal" : " elsewhere");
      // A launch that could not be made is said; one that was made is not.
      EXPECT_EQ(said.empty(), c.elsewhere == 0) << c.name << ": " << said;
    }
  }
  fs::remove_all(dir);
}

TEST(ExitStatusOf, TheProgramsOwnOrTheSignalsNumberPast128) {
  for (const int code : {0, 1, 42, 255}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(exit_status_of(status), code);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(exit_status_of(status), 128 + SIGKILL);
}

TEST(MissingInterpreterReason, NamesTheInterpreterOfAScript) {
  namespace fs = std::filesystem;
  char dir_template[] = "/tmp/hibiopen-interpreter-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const struct {
    const char* start;
    const char* reason;
  } cases[] = {
      {"#!/nonexistent/perl -w\nprint 1;\n", "its interpreter /nonexistent/perl was not found"},
      {"#! \t/opt/bin/tool\n", "its interpreter /opt/bin/tool was not found"},
      {"#!/nonexistent/env python3\n", "its interpreter /nonexistent/env was not found"},
      {"\x7F"
       "ELF\x02\x01\x01",
       "the program loader it needs was not found"},
      {"", "the program loader it needs was not found"},
  };
  for (const auto& c : cases) {
    const std::string path = dir + "/program";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.start;
    EXPECT_EQ(missing_interpreter_reason(path.c_str()), c.reason);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hibiopen::platform::posix
