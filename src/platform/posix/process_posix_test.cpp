#include "platform/posix/process_posix.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/test_support_posix.h"

namespace hibiopen::platform::posix {
namespace {

namespace fs = std::filesystem;

// A folder of its own for a test's programs and files, removed when it goes.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/hibiopen-process-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "";
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (!path_.empty()) {
      fs::remove_all(path_);
    }
  }
  const std::string& path() const { return path_; }
  // A shell script of the folder's, its path.
  std::string script(const std::string& name, const std::string& body) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << body;
    chmod(file.c_str(), 0755);
    return file;
  }

 private:
  std::string path_;
};

// SIGCHLD inherited as ignored makes the kernel reap every child at once, so
// that no wait sees how a dialog program ended: it is set to its default.
TEST(PrepareToWait, AnIgnoredSigchldGetsItsDefault) {
  for (const bool no_wait_flag : {false, true}) {
    struct sigaction inherited = {};
    inherited.sa_handler = no_wait_flag ? SIG_DFL : SIG_IGN;
    inherited.sa_flags = no_wait_flag ? SA_NOCLDWAIT : 0;
    ASSERT_EQ(sigaction(SIGCHLD, &inherited, nullptr), 0);
    prepare_to_wait_for_programs();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      _exit(7);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child) << (no_wait_flag ? "SA_NOCLDWAIT" : "SIG_IGN");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
    struct sigaction now = {};
    sigaction(SIGCHLD, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    EXPECT_EQ(now.sa_flags & SA_NOCLDWAIT, 0);
  }
}

TEST(EnvironmentWith, ReplacesEveryVariableAssignedAndKeepsTheRest) {
  char lang[] = "LANG=ja_JP.eucJP";
  char lc_all[] = "LC_ALL=C";
  char lc_all_again[] = "LC_ALL=POSIX";
  char display[] = "DISPLAY=:99";
  char lc_all_like[] = "LC_ALLX=1";
  char lc_all_prefix[] = "LC_AL=1";
  char qt[] = "QT_QPA_PLATFORM=xcb";
  char* env[] = {lang, lc_all, display, lc_all_again, lc_all_like, lc_all_prefix, qt, nullptr};
  using V = std::vector<std::string>;
  const V assignments = {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=wayland"};
  EXPECT_EQ(environment_with(env, assignments),
            (V{"LANG=ja_JP.eucJP", "DISPLAY=:99", "LC_ALLX=1", "LC_AL=1", "LC_ALL=C.UTF-8",
               "QT_QPA_PLATFORM=wayland"}));
  char* empty[] = {nullptr};
  EXPECT_EQ(environment_with(empty, {"LC_ALL=C.UTF-8"}), (V{"LC_ALL=C.UTF-8"}));
}

// What a program that the run waits for wrote, as asked: standard error,
// both, or nothing, which then reaches the run's own streams.
TEST(RunProgram, CapturesWhatItIsAskedToAndWaits) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string program = folder.script("both", "echo out\necho err >&2\nexit 3\n");
  const struct {
    Capture capture;
    const char* output;  // captured
    const char* stdout_text;
    const char* stderr_text;
  } cases[] = {
      {Capture::Errors, "err\n", "out\n", ""},
      {Capture::ErrorsAndOutput, "out\nerr\n", "", ""},
      {Capture::Nothing, "", "out\n", "err\n"},
  };
  for (const auto& c : cases) {
    ProgramOptions options;
    options.capture = c.capture;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const ProgramRun run = run_program(program, {"both"}, options);
    const std::string stderr_text = ::testing::internal::GetCapturedStderr();
    const std::string stdout_text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(run.error, 0);
    EXPECT_TRUE(run.waited);
    ASSERT_TRUE(run.wait_status.has_value());
    EXPECT_TRUE(WIFEXITED(*run.wait_status) && WEXITSTATUS(*run.wait_status) == 3);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(stdout_text, c.stdout_text);
    EXPECT_EQ(stderr_text, c.stderr_text);
  }
}

// A program that writes more than the pipe holds is not left blocked: the run
// keeps the start of it and reads the rest away.
TEST(RunProgram, KeepsTheStartOfALongOutput) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  // 200 KiB, three times what a pipe holds, in lines of 1 KiB.
  const std::string program =
      folder.script("long",
                    "line=$(printf '%01023d' 0)\ni=0\nwhile [ $i -lt 200 ]; do echo \"$line\" >&2; "
                    "i=$((i + 1)); done\n");
  ProgramOptions options;
  options.capture = Capture::Errors;
  const ProgramRun run = run_program(program, {"long"}, options);
  ASSERT_TRUE(run.wait_status.has_value());
  EXPECT_TRUE(WIFEXITED(*run.wait_status) && WEXITSTATUS(*run.wait_status) == 0);
  std::string expected;
  while (expected.size() < kCapturedSize) {
    expected += std::string(1023, '0') + "\n";
  }
  expected.resize(kCapturedSize);
  EXPECT_EQ(run.output, expected);
}

// A helper that the program leaves behind holding the pipe (as a dialog
// program's accessibility bus may) does not keep the run waiting.
TEST(RunProgram, EndsWithTheProgramNotWithAHelperHoldingThePipe) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string helper_pid = folder.path() + "/helper";
  const std::string program =
      folder.script("leaves", "sleep 30 > /dev/null &\necho $! > \"$1\"\necho shown >&2\nexit 0\n");
  ProgramOptions options;
  options.capture = Capture::Errors;
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = run_program(program, {"leaves", helper_pid}, options);
  const auto took = std::chrono::steady_clock::now() - start;
  pid_t helper = 0;
  std::ifstream(helper_pid) >> helper;
  if (helper > 0) {
    kill(helper, SIGKILL);
  }
  EXPECT_LT(took, std::chrono::seconds(15));
  ASSERT_TRUE(run.wait_status.has_value());
  EXPECT_TRUE(WIFEXITED(*run.wait_status) && WEXITSTATUS(*run.wait_status) == 0);
  EXPECT_EQ(run.output, "shown\n");
}

// What could not be started is said by its error, with no wait; how a
// program that was waited for ended is told, a signal's end included.
TEST(RunProgram, TellsAProgramNotStartedAndOneEndedByASignal) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const ProgramRun missing = run_program(folder.path() + "/missing", {"missing"}, {});
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_FALSE(missing.waited);
  EXPECT_FALSE(missing.wait_status.has_value());

  const std::string text = folder.path() + "/text";
  std::ofstream(text) << "not a program\n";
  chmod(text.c_str(), 0644);
  EXPECT_EQ(run_program(text, {"text"}, {}).error, EACCES);

  const ProgramRun killed = run_program(folder.script("killed", "kill -TERM $$\n"), {"killed"}, {});
  EXPECT_EQ(killed.error, 0);
  ASSERT_TRUE(killed.wait_status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*killed.wait_status) && WTERMSIG(*killed.wait_status) == SIGTERM);
}

// The program gets the run's environment, with the changes asked for.
TEST(RunProgram, GivesTheEnvironmentWithItsChanges) {
  const ScopedVariable changed("HIBIOPEN_TEST_CHANGED", "before");
  const ScopedVariable kept("HIBIOPEN_TEST_KEPT", "kept");
  const auto variables = [](const std::vector<std::string>& changes) {
    ProgramOptions options;
    options.capture = Capture::ErrorsAndOutput;
    options.environment_changes = changes;
    const ProgramRun run = run_program("/usr/bin/env", {"env"}, options);
    std::vector<std::string> ours;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("HIBIOPEN_TEST_")) {
        ours.push_back(line);
      }
    }
    return ours;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(variables({}), (V{"HIBIOPEN_TEST_CHANGED=before", "HIBIOPEN_TEST_KEPT=kept"}));
  EXPECT_EQ(variables({"HIBIOPEN_TEST_CHANGED=after"}),
            (V{"HIBIOPEN_TEST_KEPT=kept", "HIBIOPEN_TEST_CHANGED=after"}));
}

// Elsewhere than at a terminal, a program started as typed runs in a session
// of its own, and the run does not wait for it.
TEST(RunProgram, AsTypedWithoutATerminalRunsInASessionOfItsOwn) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string report = folder.path() + "/session";
  // Its process id and its session's, from /proc (the sixth field), and then
  // it lingers, so that only a run that does not wait ends at once.
  const std::string program = folder.script(
      "session",
      "out=$1\nread -r stat < /proc/$$/stat\nset -- $stat\necho \"$$ $6\" > \"$out.new\"\n"
      "mv \"$out.new\" \"$out\"\nexec sleep 30\n");
  const StandardInput input(false);
  ASSERT_TRUE(input.ok());
  ProgramOptions options;
  options.wait = Wait::AsTyped;
  const ProgramRun run = run_program(program, {"session", report}, options);
  EXPECT_EQ(run.error, 0);
  EXPECT_FALSE(run.waited);
  EXPECT_FALSE(run.wait_status.has_value());
  pid_t pid = 0;
  pid_t session = 0;
  for (int i = 0; i < 200 && !(std::ifstream(report) >> pid >> session); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GT(pid, 0) << "the program did not report";
  kill(pid, SIGKILL);
  EXPECT_EQ(session, pid);
  EXPECT_NE(session, getsid(0));
}

// At a terminal, a program ended by Ctrl-C or Ctrl-\ ends the run by the same
// signal (without a core file of the run's own), unless whoever started the
// run ignores that signal; any other signal is the program's own end. Each
// case runs in a child process of the test, which the run may end.
TEST(RunProgram, AsTypedAtATerminalEndsTheRunByTheProgramsInterrupt) {
  const Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const struct {
    int signal_number;
    const char* name;  // perl's
    bool ignored_at_start;
    bool run_ended_by_it;
  } cases[] = {
      {SIGINT, "INT", false, true},   {SIGQUIT, "QUIT", false, true},  {SIGINT, "INT", true, false},
      {SIGQUIT, "QUIT", true, false}, {SIGTERM, "TERM", false, false},
  };
  // The run returned: with the signal that ended the program, or not.
  constexpr int kReturnedWithIt = 42;
  constexpr int kReturnedOtherwise = 43;
  for (const auto& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Core files allowed, in the test's folder, so that one would show.
      struct rlimit core = {};
      getrlimit(RLIMIT_CORE, &core);
      core.rlim_cur = core.rlim_max;
      setrlimit(RLIMIT_CORE, &core);
      if (chdir(folder.path().c_str()) != 0) {
        _exit(1);
      }
      struct sigaction action = {};
      action.sa_handler = c.ignored_at_start ? SIG_IGN : SIG_DFL;
      sigaction(c.signal_number, &action, nullptr);
      const StandardInput input(true);
      if (!input.ok()) {
        _exit(1);
      }
      // perl takes its default action back even where it was started with
      // the signal ignored, which a shell cannot.
      const std::string kill_itself =
          std::string("$SIG{") + c.name + "} = 'DEFAULT'; kill '" + c.name + "', $$; sleep 5";
      ProgramOptions options;
      options.wait = Wait::AsTyped;
      const ProgramRun run = run_program("/usr/bin/perl", {"perl", "-e", kill_itself}, options);
      const bool with_it = run.wait_status && WIFSIGNALED(*run.wait_status) &&
                           WTERMSIG(*run.wait_status) == c.signal_number;
      _exit(with_it ? kReturnedWithIt : kReturnedOtherwise);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.run_ended_by_it) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number)
          << "signal " << c.signal_number << ": status " << status;
      EXPECT_FALSE(WIFSIGNALED(status) && WCOREDUMP(status)) << "signal " << c.signal_number;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kReturnedWithIt)
          << "signal " << c.signal_number << (c.ignored_at_start ? " ignored" : "") << ": status "
          << status;
    }
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
