#include "platform/posix/output_posix.h"

#include <errno.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {
namespace {

// TRANSLATORS: after "hibiopen: ", before the system's reason, when what
// hibiopen --help or --version prints cannot be written.
constexpr char kWriteError[] = N_("write error");

// Writes text and, unless it ends in one, a line feed; false when either
// was not written whole (errno of the first that failed kept when the line
// feed was written).
bool write_line(int fd, std::string_view text) {
  const bool whole = write_whole(fd, text);
  if (!text.empty() && text.back() == '\n') {
    return whole;
  }
  return write_whole(fd, "\n") && whole;
}

}  // namespace

bool write_whole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void write_error_text(std::string_view text) {
  write_line(STDERR_FILENO, text);
}

int write_output_text(std::string_view text) {
  // Written whole, and the stream closed without an error, or it is said:
  // a full disk or a closed standard output is no success.
  const bool written = write_line(STDOUT_FILENO, text);
  int error = errno;
  if (written && close(STDOUT_FILENO) != 0 && errno != EINTR) {
    error = errno;
  } else if (written) {
    return kExitSuccess;
  }
  write_error_text(formatted("hibiopen: %s: %s", _(kWriteError), error_text(error)));
  return kExitNothingToOpen;
}

}  // namespace hibiopen::platform::posix
