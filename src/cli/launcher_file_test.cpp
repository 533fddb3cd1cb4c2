#include "cli/launcher_file.h"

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

#include "cli/desktop_entry.h"
#include "cli/launcher.h"

extern char** environ;

namespace hibiopen::cli {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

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
    const std::optional<std::string> folder = applications_folder(c.xdg_data_home, c.home);
    const std::string shown = std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " +
                              (c.home ? c.home : "(unset)");
    EXPECT_EQ(folder.value_or("(none)"), c.folder != nullptr ? c.folder : "(none)") << shown;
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
  const std::string folder = *applications_folder(xdg_data_home.c_str(), "/nonexistent");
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
    const std::string pattern = c.arguments.empty() ? "" : c.arguments.back();
    const LauncherEntry entry = {c.name, launcher_comment(pattern.c_str(), "UTF-8"),
                                 recorder.string(), logs.string(), c.arguments};
    const EntryText made = desktop_entry_text(entry);
    ASSERT_EQ(made.fault, EntryFault::None);
    const LauncherResult written = write_launcher(folder, c.name, made.text);
    EXPECT_EQ(written.outcome, LauncherOutcome::Written);
    const std::string path = written.path;
    // Made again for the same name, it takes the place of the first.
    const LauncherResult again = write_launcher(folder, c.name, made.text);
    EXPECT_EQ(again.outcome, LauncherOutcome::Replaced);
    EXPECT_EQ(again.path, path);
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
  const Strings arguments = {"345678", "NI*.LOG"};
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
      const EntryText made = desktop_entry_text({name, "c", "/usr/bin/hibiopen", place, arguments});
      EXPECT_EQ(made.fault, EntryFault::None);
      return made.text;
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
    const LauncherResult result = write_launcher(folder, "Log A", text);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.path, path.string());
    EXPECT_EQ(result.other_name, c.other_name != nullptr ? c.other_name : "");

    if (c.outcome == LauncherOutcome::Written || c.outcome == LauncherOutcome::Replaced) {
      EXPECT_EQ(file_text(path), text);
      EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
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
  }
  umask(saved_umask);
}

// The folders made for a launcher are the user's own, as the user's data
// folders are made (0700), and the launcher's mode is what the umask leaves
// of 0666, as for any file the user makes.
TEST_F(Launchers, ModesAsTheUsersOwnFiles) {
  const struct {
    mode_t umask;
    fs::perms entry;
  } cases[] = {{022, fs::perms(0644)}, {077, fs::perms(0600)}, {027, fs::perms(0640)}};
  const EntryText made = desktop_entry_text({"Log A", "c", "/usr/bin/hibiopen", "/logs", {}});
  ASSERT_EQ(made.fault, EntryFault::None);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    const fs::path home = root_ / std::to_string(c.umask);
    fs::create_directory(home);
    const fs::path folder = home / ".local" / "share" / "applications";
    const mode_t saved_umask = umask(c.umask);
    const LauncherResult result = write_launcher(folder, "Log A", made.text);
    umask(saved_umask);
    EXPECT_EQ(result.outcome, LauncherOutcome::Written);
    EXPECT_EQ(fs::status(result.path).permissions(), c.entry);
    for (const fs::path& made_folder : {home / ".local", home / ".local" / "share", folder}) {
      EXPECT_EQ(fs::status(made_folder).permissions(), fs::perms(0700)) << made_folder;
    }
  }
}

// Identical launchers made at the same time by several hibiopen runs: every
// one of them succeeds, and one entry is left, whole, with nothing beside it.
TEST_F(Launchers, IdenticalRunsAtTheSameTimeAllSucceed) {
  const EntryText made = desktop_entry_text({"Log A", "c", "/usr/bin/hibiopen", "/logs", {}});
  ASSERT_EQ(made.fault, EntryFault::None);
  const fs::path folder = root_ / "applications";
  for (int round = 0; round < 40; ++round) {
    fs::remove_all(folder);
    std::vector<pid_t> runs;
    for (int run = 0; run < 4; ++run) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        const LauncherResult result = write_launcher(folder, "Log A", made.text);
        _exit(result.outcome == LauncherOutcome::Written ||
                      result.outcome == LauncherOutcome::Replaced
                  ? 0
                  : 10 + static_cast<int>(result.outcome));
      }
      runs.push_back(pid);
    }
    for (const pid_t pid : runs) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": outcome " << WEXITSTATUS(status) - 10;
    }
    EXPECT_EQ(names_in(folder), std::set<std::string>{"hibiopen-log-a.desktop"});
    EXPECT_EQ(file_text(folder / "hibiopen-log-a.desktop"), made.text);
  }
}

// A launcher that cannot be written leaves nothing of the attempt, and the one
// it was to replace stays whole.
TEST_F(Launchers, AFailedWriteLeavesNothingBehind) {
  const EntryText made =
      desktop_entry_text({"Log A", "c", "/usr/bin/hibiopen", "/logs", {"345678", "NI*.LOG"}});
  ASSERT_EQ(made.fault, EntryFault::None);
  const std::string text = made.text;

  // The folder cannot be made: its path passes through a regular file (which
  // root's rights do not get past).
  write_file(root_ / "file", "not a folder");
  const fs::path through_file = root_ / "file" / "data" / "applications";
  LauncherResult result = write_launcher(through_file, "Log A", text);
  EXPECT_EQ(result.outcome, LauncherOutcome::FolderFailed);
  EXPECT_EQ(result.error, ENOTDIR);
  // The folder named is the one in the way, not the launcher.
  EXPECT_EQ(result.folder, (root_ / "file").string());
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
    result = write_launcher(folder, "Log A", text);
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    EXPECT_EQ(result.outcome, LauncherOutcome::WriteFailed);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(result.path, ours.string());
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
}  // namespace hibiopen::cli
