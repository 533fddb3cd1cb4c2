#include "platform/posix/message_box_posix.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/dialog_posix.h"
#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/translation_posix.h"
#include "platform/posix/usage_posix.h"

namespace hibiopen::platform {
namespace posix {
namespace {

void write_all(int fd, const char* text, std::size_t size) {
  std::size_t left = size;
  while (left > 0) {
    const ssize_t written = write(fd, text, left);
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

void write_line(int fd, const char* text) {
  const std::size_t size = std::strlen(text);
  write_all(fd, text, size);
  if (size == 0 || text[size - 1] != '\n') {
    write_all(fd, "\n", 1);
  }
}

}  // namespace

void write_error_text(const char* text) {
  write_line(STDERR_FILENO, text);
}

void write_output_text(const char* text) {
  write_line(STDOUT_FILENO, text);
}

namespace {

bool terminal_only = false;

// Shows a box through the dialog programs, unless the run keeps its
// messages on the terminal.
bool show_box(const char* text, const char* caption, unsigned style) {
  return !terminal_only && show_dialog(text, caption, style);
}

// Shows a text of the locale's own bytes (a name as the user typed it, the
// layer's words in the user's language) in a box, which takes UTF-8.
bool show_locale_text(const char* text, const char* caption, unsigned style) {
  const char* codeset = locale_codeset();
  const bool utf8 = is_utf8_codeset(codeset);
  char* utf8_text = utf8 ? nullptr : convert_text(text, codeset, kUtf8Codeset);
  char* utf8_caption = utf8 ? nullptr : convert_text(caption, codeset, kUtf8Codeset);
  const bool shown = show_box(utf8_text != nullptr ? utf8_text : text,
                              utf8_caption != nullptr ? utf8_caption : caption, style);
  std::free(utf8_text);
  std::free(utf8_caption);
  return shown;
}

// The program's own about box on Linux, its usage example as typed there: in
// a box in UTF-8, or on standard error as the terminal reads it.
void show_about(const char* english_about, unsigned style) {
  char* text = about_text(english_about, true);
  if (text != nullptr && show_box(text, about_caption(true), style)) {
    std::free(text);
    return;
  }
  std::free(text);
  text = about_text(english_about, false);
  if (text != nullptr) {
    write_error_text(about_caption(false));
    write_error_text(text);
  }
  std::free(text);
}

// One of the program's messages in Japanese: the catalogue's code page 932
// bytes in a box, or on standard error in the locale's code set; in the
// English words where that code set cannot hold them.
void show_japanese(const MessageTexts& message) {
  char* utf8_text = cp932_to_utf8(message.text);
  char* utf8_caption = cp932_to_utf8(message.caption);
  if (utf8_text == nullptr || utf8_caption == nullptr ||
      !show_box(utf8_text, utf8_caption, message.style)) {
    // No desktop to show a box on: the caption, then the text, on standard
    // error, as the terminal reads them.
    const char* codeset = locale_codeset();
    const bool utf8 = is_utf8_codeset(codeset);
    char* text = utf8 ? nullptr : convert_text(message.text, "CP932", codeset);
    char* caption = utf8 ? nullptr : convert_text(message.caption, "CP932", codeset);
    if (utf8 && utf8_text != nullptr && utf8_caption != nullptr) {
      write_error_text(utf8_caption);
      write_error_text(utf8_text);
    } else if (text != nullptr && caption != nullptr) {
      write_error_text(caption);
      write_error_text(text);
    } else {
      write_error_text(message.english_caption);
      write_error_text(message.english_text);
    }
    std::free(text);
    std::free(caption);
  }
  std::free(utf8_text);
  std::free(utf8_caption);
}

}  // namespace

void keep_messages_on_terminal() {
  terminal_only = true;
}

void show_message_in(const MessageTexts& message, bool japanese) {
  if (japanese) {
    show_japanese(message);
  } else if (!show_box(message.english_text, message.english_caption, message.style)) {
    // The English words are ASCII, which every code set spells alike.
    write_error_text(message.english_caption);
    write_error_text(message.english_text);
  }
}

void report_failure(const char* line) {
  if (!show_locale_text(line, "hibiopen", kStyleIconHand)) {
    write_error_text(line);
  }
}

void report_refused_run(const char* text) {
  show_locale_text(text, "hibiopen", kStyleIconHand);
  write_error_text(text);
}

}  // namespace posix

void show_message_box(const MessageTexts& message) {
  if (message.about) {
    posix::show_about(message.english_text, message.style);
  } else {
    posix::show_message_in(message, posix::messages_in_japanese());
  }
}

}  // namespace hibiopen::platform
