#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hibiopen::cli {
namespace {

// Each option is read only in its place: --help and --version alone,
// --launcher NAME and --print first, --days N before the selector; anywhere
// else, or spelt otherwise, an argument is the command's.
TEST(ReadOptions, EachOptionInItsPlace) {
  const struct {
    std::vector<std::string> args;  // after the program's name
    Use use;
    int first;
    bool too_few;
    const char* name;
    int days;
  } cases[] = {
      {{}, Use::Run, 1, false, nullptr, 0},
      {{"345678", "NI*.LOG"}, Use::Run, 1, false, nullptr, 0},
      {{"--help"}, Use::Help, 2, false, nullptr, 0},
      {{"--version"}, Use::Version, 2, false, nullptr, 0},
      // Not alone, or spelt otherwise: tokens of the command.
      {{"--help", "NI.LOG"}, Use::Run, 1, false, nullptr, 0},
      {{"--HELP"}, Use::Run, 1, false, nullptr, 0},
      {{"-h"}, Use::Run, 1, false, nullptr, 0},
      {{"--version=1"}, Use::Run, 1, false, nullptr, 0},
      {{"345678", "--launcher", "x", "NI*.LOG"}, Use::Run, 1, false, nullptr, 0},
      {{"345678", "--days", "4", "NI*.LOG"}, Use::Run, 1, false, nullptr, 0},
      {{"--launcher", "Log", "345678", "NI*.LOG"}, Use::Launcher, 3, false, "Log", 0},
      {{"--launcher", "Log", "345678", "viewer", "-x", "NI*.LOG"},
       Use::Launcher,
       3,
       false,
       "Log",
       0},
      {{"--launcher", "Log", "345678"}, Use::Launcher, 3, true, "Log", 0},
      {{"--launcher"}, Use::Launcher, 3, true, nullptr, 0},
      {{"--print", "345678", "NI*.LOG"}, Use::Print, 2, false, nullptr, 0},
      {{"--print", "345678", "cp", "NI*.LOG"}, Use::Print, 2, false, nullptr, 0},
      {{"--print", "345678"}, Use::Print, 2, true, nullptr, 0},
      {{"--print"}, Use::Print, 2, true, nullptr, 0},
      // --days N before the selector, after --launcher NAME and --print too.
      {{"--days", "4", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, 4},
      {{"--days", "1", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, 1},
      {{"--days", "366", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, 366},
      {{"--launcher", "Log", "--days", "4", "345678", "NI*.LOG"},
       Use::Launcher,
       5,
       false,
       "Log",
       4},
      {{"--print", "--days", "7", "345678", "NI*.LOG"}, Use::Print, 4, false, nullptr, 7},
      {{"--print", "--days", "7", "345678"}, Use::Print, 4, true, nullptr, 7},
      // N out of its range, or no number at all.
      {{"--days", "0", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days", "367", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days", "x", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days", "+4", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days", "", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days", "99999999999999999999", "345678", "NI*.LOG"}, Use::Run, 3, false, nullptr, -1},
      {{"--days"}, Use::Run, 2, false, nullptr, -1},
      {{"--print", "--days"}, Use::Print, 3, true, nullptr, -1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "hibiopen");
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const Options options = read_options(static_cast<int>(args.size()), argv.data());
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += "[" + arg + "]";
    }
    EXPECT_EQ(options.use, c.use) << shown;
    EXPECT_EQ(options.first, c.first) << shown;
    EXPECT_EQ(options.too_few, c.too_few) << shown;
    EXPECT_STREQ(options.launcher_name, c.name) << shown;
    EXPECT_EQ(options.days, c.days) << shown;
  }
}

}  // namespace
}  // namespace hibiopen::cli
