#include "platform/posix/expanded_pattern_posix.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hibiopen::platform::posix {
namespace {

namespace fs = std::filesystem;

TEST(SameShape, SameLengthDifferingOnlyInDigits) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"NI970320.LOG", "NI970321.LOG", true},
      {"logs/NI970301.LOG", "logs/NI970321.LOG", true},
      {"20.jpg", "21.jpg", true},
      {"NI970321.LOG", "NI970321.LOG", true},
      {"NI97032.LOG", "NI970321.LOG", false},
      {"NI970321.LOG", "NI970321.LOGX", false},
      {"NIa70321.LOG", "NI970321.LOG", false},
      {"viewer", "NI970321.LOG", false},
      {"-x", "NI970321.LOG", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_shape(c.a, c.b), c.same) << c.a << " " << c.b;
  }
}

// A folder of logs, as the current folder, for the cases that ask whether
// names exist: logs of three days, in logs/ with execute bits as on vfat,
// cifs and NTFS mounts, a stray name that sorts after them and one that
// sorts before them, Japanese names, and notes.
class ExpandedPattern : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/hibiopen-expanded-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    saved_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("logs");
    for (const char* name :
         {"NI970319.LOG", "NI970320.LOG", "NI970321.LOG", "NIbak.LOG", "logs/NI261211.LOG",
          "logs/NI261212.LOG", "logs/NIbak.LOG", "logs/NI.old.LOG", "日報0320.LOG", "日報0321.LOG",
          "notes1.txt", "notes2.txt"}) {
      std::ofstream{name};
      fs::permissions(name, fs::perms::all);
    }
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }

  // find_expansion on the program's name and args, and the command it
  // offers instead ("" when none).
  static Expansion expansion_of(std::vector<std::string> args, std::string* command) {
    args.insert(args.begin(), "hibiopen");
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    const Expansion found = find_expansion(argc, argv.data());
    char* quoted = quoted_command(argc, argv.data(), found);
    *command = quoted != nullptr ? quoted : "";
    std::free(quoted);
    // The names found are arguments themselves, not copies.
    for (const char* name : {found.first, found.second}) {
      bool among = name == nullptr;
      for (int i = 2; i < argc && !among; ++i) {
        among = argv[static_cast<std::size_t>(i)] == name;
      }
      EXPECT_TRUE(among);
    }
    return found;
  }

  std::string dir_;
  fs::path saved_;
};

// Two of the application, its arguments and the pattern that exist and have
// one shape are the trace of an expansion, wherever the shell put them and
// whatever stray names sort before or after them; the command to type
// instead is the user's own with the pattern rebuilt and quoted.
TEST_F(ExpandedPattern, ExistingNamesOfOneShapeAreATraceAndGiveTheQuotedCommand) {
  const struct {
    std::vector<std::string> args;  // after the program's name
    bool expanded;
    const char* command;  // "" when the pattern cannot be told
  } cases[] = {
      {{"345678", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 345678 'NI*.LOG'"},
      {{"345678", "App.exe", "NI970319.LOG", "NI970320.LOG", "NI970321.LOG"},
       true,
       "hibiopen 345678 App.exe 'NI*.LOG'"},
      {{"345678", "mousepad", "NI970320.LOG", "NI970321.LOG"},
       true,
       "hibiopen 345678 mousepad 'NI*.LOG'"},
      // A stray match last: the pattern is the stray, the logs stand where
      // the application and its argument go.
      {{"345678", "logs/NI261211.LOG", "logs/NI261212.LOG", "logs/NIbak.LOG"},
       true,
       "hibiopen 345678 'logs/NI*.LOG'"},
      {{"345678", "viewer", "logs/NI261211.LOG", "logs/NI261212.LOG", "logs/NIbak.LOG"},
       true,
       "hibiopen 345678 viewer 'logs/NI*.LOG'"},
      // A stray match first.
      {{"345678", "logs/NI.old.LOG", "logs/NI261211.LOG", "logs/NI261212.LOG"},
       true,
       "hibiopen 345678 'logs/NI*.LOG'"},
      // An application with an option, arguments a shell must quote, and a
      // selector whose key is shorter than the digits around it.
      {{"5678", "less", "-N", "it's", "NI970320.LOG", "NI970321.LOG"},
       true,
       "hibiopen 5678 less -N 'it'\\''s' 'NI97*.LOG'"},
      // Japanese bytes in the pattern.
      {{"5678", "日報0320.LOG", "日報0321.LOG"}, true, "hibiopen 5678 '日報*.LOG'"},
      // The key's length places the date at the end of the digits that
      // differ; where it fits nowhere, or in two places, the pattern cannot
      // be told, and no command is made up.
      {{"8", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 8 'NI97032*.LOG'"},
      {{"78", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 78 'NI9703*.LOG'"},
      {{"3456789", "NI970320.LOG", "NI970321.LOG"}, true, ""},
      // No trace: one name alone, names of other shapes, names that do not
      // exist, a pattern with its '*', or a URL after a document.
      {{"345678", "NI970320.LOG"}, false, ""},
      {{"345678", "NIbak.LOG", "NI970321.LOG"}, false, ""},
      {{"345678", "viewer", "NI970318.LOG", "NI970321.LOG"}, false, ""},
      {{"345678", "viewer", "NI970320.LOG", "NI970322.LOG"}, false, ""},
      {{"345678", "NI970320.LOG", "NI970321.LOG", "NI*.LOG"}, false, ""},
      {{"345678", "notes1.txt", "https://example.org/"}, false, ""},
      {{"345678", "viewer", "-x", "notes1.txt"}, false, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += "[" + arg + "]";
    }
    std::string command;
    const Expansion found = expansion_of(c.args, &command);
    EXPECT_EQ(found.first != nullptr, c.expanded) << shown;
    EXPECT_EQ(found.second != nullptr, c.expanded) << shown;
    EXPECT_EQ(command, c.command) << shown;
  }
}

// Any two names of one shape are a trace, notes as much as logs: a command
// line that names two such files before a pattern without '*' is refused,
// with the plain advice where no date can be placed.
TEST_F(ExpandedPattern, TwoFilesOfOneShapeBeforeAPatternWithoutStar) {
  std::string command;
  const Expansion found = expansion_of({"345678", "diff", "notes1.txt", "notes2.txt"}, &command);
  EXPECT_NE(found.second, nullptr);
  EXPECT_EQ(command, "");
}

TEST(DatePosition, TheOnePlaceOfTheKeyThatHoldsEveryDifference) {
  const struct {
    const char* first;
    const char* second;
    std::size_t key;
    int position;  // -1: none, or more than one
  } cases[] = {
      {"NI970320.LOG", "NI970321.LOG", 6, 2},
      {"NI970301.LOG", "NI970228.LOG", 6, 2},
      {"/home/u/logs/NI0320.TXT", "/home/u/logs/NI0321.TXT", 4, 15},
      {"19970320.TXT", "19970321.TXT", 8, 0},
      // The key is shorter than the digits, and fits where it ends.
      {"NI970320.LOG", "NI970321.LOG", 1, 7},
      {"1209.log", "1219.log", 2, -1},
      {"NI970320.LOG", "NI970321.LOG", 7, -1},
      {"NI970321.LOG", "NI970321.LOG", 6, -1},
      {"NI970321.LOG", "NI970321.LOG", 0, -1},
  };
  for (const auto& c : cases) {
    std::size_t position = 99;
    const bool found = date_position(c.first, c.second, c.key, &position);
    EXPECT_EQ(found ? static_cast<int>(position) : -1, c.position)
        << c.first << " " << c.second << " " << c.key;
  }
}

TEST(ExpansionRefusal, SaysWhatHappenedAndWhatToType) {
  char dir[] = "/tmp/hibiopen-refusal-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  std::ofstream{"NI970320.LOG"};
  std::ofstream{"NI970321.LOG"};
  const struct {
    std::vector<std::string> args;
    const char* text;
  } cases[] = {
      {{"hibiopen", "345678", "NI970320.LOG", "NI970321.LOG"},
       "hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n"
       "Quote the pattern, so that its * reaches hibiopen:\n"
       "  hibiopen 345678 'NI*.LOG'"},
      {{"hibiopen", "3456789", "NI970320.LOG", "NI970321.LOG"},
       "hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n"
       "Type the command again with the pattern in single quotes, so that its * reaches "
       "hibiopen."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    const int argc = static_cast<int>(argv.size());
    const Expansion found = find_expansion(argc, argv.data());
    char* text = expansion_refusal(argc, argv.data(), found);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
    std::free(text);
  }
  fs::current_path(saved);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hibiopen::platform::posix
