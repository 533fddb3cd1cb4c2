#include "platform/posix/shell_open_posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
  char** argv = make_argv(program, block.c_str(), static_cast<int>(arguments.size()), last);
  EXPECT_NE(argv, nullptr);
  std::vector<std::string> result;
  for (char** p = argv; *p != nullptr; ++p) {
    result.emplace_back(*p);
  }
  std::free(argv);
  return result;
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
  char out[32];
  EXPECT_STREQ(remove_quotes(out, "\"C:\\My Logs\\x\""), "C:\\My Logs\\x");
  EXPECT_STREQ(remove_quotes(out, "a\"\"b\""), "ab");
  EXPECT_STREQ(remove_quotes(out, "\"\""), "");
}

}  // namespace
}  // namespace hibiopen::platform::posix
