#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hibiopen::cli {
namespace {

// Each option is read only in its place: --help and --version alone,
// --launcher NAME and --print first; anywhere else, or spelt otherwise, an
// argument is the command's.
TEST(ReadOptions, EachOptionInItsPlace) {
  const struct {
    std::vector<std::string> args;  // after the program's name
    Use use;
    int first;
    bool too_few;
    const char* name;
  } cases[] = {
      {{}, Use::Run, 1, false, nullptr},
      {{"345678", "NI*.LOG"}, Use::Run, 1, false, nullptr},
      {{"--help"}, Use::Help, 2, false, nullptr},
      {{"--version"}, Use::Version, 2, false, nullptr},
      // Not alone, or spelt otherwise: tokens of the command.
      {{"--help", "NI.LOG"}, Use::Run, 1, false, nullptr},
      {{"--HELP"}, Use::Run, 1, false, nullptr},
      {{"-h"}, Use::Run, 1, false, nullptr},
      {{"--version=1"}, Use::Run, 1, false, nullptr},
      {{"345678", "--launcher", "x", "NI*.LOG"}, Use::Run, 1, false, nullptr},
      {{"--launcher", "Log", "345678", "NI*.LOG"}, Use::Launcher, 3, false, "Log"},
      {{"--launcher", "Log", "345678", "viewer", "-x", "NI*.LOG"}, Use::Launcher, 3, false, "Log"},
      {{"--launcher", "Log", "345678"}, Use::Launcher, 3, true, "Log"},
      {{"--launcher"}, Use::Launcher, 3, true, nullptr},
      {{"--print", "345678", "NI*.LOG"}, Use::Print, 2, false, nullptr},
      {{"--print", "345678", "cp", "NI*.LOG"}, Use::Print, 2, false, nullptr},
      {{"--print", "345678"}, Use::Print, 2, true, nullptr},
      {{"--print"}, Use::Print, 2, true, nullptr},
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
    const std::string shown = args.size() > 1 ? args[1] : "(none)";
    EXPECT_EQ(options.use, c.use) << shown;
    EXPECT_EQ(options.first, c.first) << shown;
    EXPECT_EQ(options.too_few, c.too_few) << shown;
    EXPECT_STREQ(options.launcher_name, c.name) << shown;
  }
}

}  // namespace
}  // namespace hibiopen::cli
