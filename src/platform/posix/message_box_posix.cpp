#include "platform/posix/message_box_posix.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/dialog_posix.h"
#include "platform/posix/encoding_posix.h"

namespace hibiopen::platform {
namespace posix {
namespace {

void write_all(const char* text, std::size_t size) {
  std::size_t left = size;
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, text, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void write_error_text(const char* text) {
  const std::size_t size = std::strlen(text);
  write_all(text, size);
  if (size == 0 || text[size - 1] != '\n') {
    write_all("\n", 1);
  }
}

void report_failure(const char* line) {
  if (!show_dialog(line, "hibiopen", kStyleIconHand)) {
    write_error_text(line);
  }
}

void report_refused_run(const char* text) {
  show_dialog(text, "hibiopen", kStyleIconHand);
  write_error_text(text);
}

}  // namespace posix

void show_message_box(const char* text, const char* caption, unsigned style) {
  char* utf8_text = posix::cp932_to_utf8(text);
  char* utf8_caption = posix::cp932_to_utf8(caption);
  const char* shown_text = utf8_text != nullptr ? utf8_text : text;
  const char* shown_caption = utf8_caption != nullptr ? utf8_caption : caption;
  if (!posix::show_dialog(shown_text, shown_caption, style)) {
    // No desktop to show a box on: the caption, then the text, on standard
    // error.
    posix::write_error_text(shown_caption);
    posix::write_error_text(shown_text);
  }
  std::free(utf8_text);
  std::free(utf8_caption);
}

}  // namespace hibiopen::platform
