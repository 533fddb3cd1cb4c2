#include "platform/posix/command_line_posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cmdline/tokenizer.h"
#include "platform/platform.h"

namespace hibiopen::platform::posix {
namespace {

std::string joined(std::vector<std::string> args) {
  std::vector<char*> pointers;
  for (std::string& arg : args) {
    pointers.push_back(arg.data());
  }
  char* line = join_command_line(static_cast<int>(pointers.size()), pointers.data());
  std::string result = line;
  std::free(line);
  return result;
}

TEST(JoinCommandLine, RebuildsALineThatSplitsBackIntoTheArguments) {
  const struct {
    std::vector<std::string> args;  // the program's name first
    const char* line;
    int tokens;  // the empty name counts as one
  } cases[] = {
      {{}, "\"\"", 1},
      {{"hibiopen"}, "\"\"", 1},
      // The name never reaches the line, whatever it holds.
      {{"/opt/my \"tools\"/hibiopen", "345678", "NI*.LOG"}, "\"\" 345678 NI*.LOG", 3},
      {{"hibiopen", "345678", "My Logs/NI*.LOG"}, "\"\" 345678 \"My Logs/NI*.LOG\"", 3},
      {{"hibiopen", "345678", "App", "-x", "", "NI*.LOG"}, "\"\" 345678 App -x \"\" NI*.LOG", 6},
      // An argument with a quote goes in as it stands, and the tokenizer
      // reads its quotes as on Windows.
      {{"hibiopen", "345678", "\"My Logs/NI*.LOG\""}, "\"\" 345678 \"My Logs/NI*.LOG\"", 3},
      {{"hibiopen", "a\"b c"}, "\"\" a\"b c", 2},
      {{"hibiopen", "a b\""}, "\"\" a b\"", 3},
      // Tabs do not separate tokens and need no quotes.
      {{"hibiopen", "a\tb", "c"}, "\"\" a\tb c", 3},
      {{"hibiopen", " "}, "\"\" \" \"", 2},
  };
  for (const auto& c : cases) {
    const std::string line = joined(c.args);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(count_tokens(line.c_str()), c.tokens) << line;
  }
}

TEST(CommandLine, IsRebuiltOnEveryCall) {
  char program[] = "hibiopen";
  char selector[] = "345678";
  char pattern[] = "My Logs/NI*.LOG";
  char* argv[] = {program, selector, pattern, nullptr};
  EXPECT_STREQ(command_line(3, argv), "\"\" 345678 \"My Logs/NI*.LOG\"");
  EXPECT_STREQ(command_line(1, argv), "\"\"");
  EXPECT_STREQ(command_line(0, argv), "\"\"");
}

}  // namespace
}  // namespace hibiopen::platform::posix
