#include "platform/posix/output_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace hibiopen::platform::posix {
namespace {

// Whatever a text's size, it arrives whole where it can, and a file that
// takes not all of it is told, with the reason.
TEST(WriteWhole, AllOfItOrFalseWithTheReason) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // More than a pipe holds, read by a child process as it comes.
  const std::string text(1 << 20, 'x');
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    close(fds[1]);
    std::size_t total = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
      total += static_cast<std::size_t>(got);
    }
    _exit(total == text.size() ? 0 : 1);
  }
  close(fds[0]);
  EXPECT_TRUE(write_whole(fds[1], text));
  close(fds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got another size";

  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  errno = 0;
  EXPECT_FALSE(write_whole(full, "x"));
  EXPECT_EQ(errno, ENOSPC);
  close(full);

  // A pipe that nobody reads any more.
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  struct sigaction ignore = {};
  struct sigaction saved = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);
  errno = 0;
  EXPECT_FALSE(write_whole(fds[1], "x"));
  EXPECT_EQ(errno, EPIPE);
  sigaction(SIGPIPE, &saved, nullptr);
  close(fds[1]);

  EXPECT_TRUE(write_whole(fds[1], ""));  // nothing to write asks nothing of the file
}

TEST(WriteErrorText, EndsWithOneLineFeed) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"hibiopen: x: no such program or file", "hibiopen: x: no such program or file\n"},
      {"two\nlines\n", "two\nlines\n"},
      {"", "\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    write_error_text(c.text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.written);
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
