#include "platform/posix/formatted_posix.h"

#include <gtest/gtest.h>

#include <string>

namespace hibiopen::platform::posix {
namespace {

// The whole text, however long, measured and then written from the same
// arguments.
TEST(Formatted, TheWholeTextOfAnyLength) {
  const std::string long_name(10000, 'n');
  EXPECT_EQ(formatted("hibiopen: %s: %s", long_name.c_str(), "no such program or file"),
            "hibiopen: " + long_name + ": no such program or file");
  EXPECT_EQ(formatted("its interpreter %.*s was not found", 4, "/bin/sh -e"),
            "its interpreter /bin was not found");
  EXPECT_EQ(formatted("argument %d is %zu bytes long", 3, static_cast<std::size_t>(70000)),
            "argument 3 is 70000 bytes long");
  EXPECT_EQ(formatted("%s", ""), "");
}

}  // namespace
}  // namespace hibiopen::platform::posix
