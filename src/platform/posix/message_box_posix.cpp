#include "platform/posix/message_box_posix.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/about_posix.h"
#include "platform/posix/dialog_posix.h"
#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/text_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform {
namespace posix {
namespace {

// TRANSLATORS: after "hibiopen: ", before the system's reason, when what
// hibiopen --help or --version prints cannot be written.
constexpr char kWriteError[] = N_("write error");

// Writes all of text to fd, as much as the stream takes; false when it
// takes not all of it.
bool write_all(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, text, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool write_line(int fd, const char* text) {
  const std::size_t size = std::strlen(text);
  const bool whole = write_all(fd, text, size);
  return (size > 0 && text[size - 1] == '\n') ? whole : write_all(fd, "\n", 1) && whole;
}

}  // namespace

void write_error_text(const char* text) {
  write_line(STDERR_FILENO, text);
}

int write_output_text(const char* text) {
  // Written whole, and the stream closed without an error, or it is said:
  // a full disk or a closed standard output is no success.
  const bool written = write_line(STDOUT_FILENO, text);
  int error = errno;
  if (written && close(STDOUT_FILENO) != 0 && errno != EINTR) {
    error = errno;
  } else if (written) {
    return kExitSuccess;
  }
  write_error_text(formatted("hibiopen: %s: %s", _(kWriteError), error_text(error)).c_str());
  return kExitNothingToOpen;
}

namespace {

// Shows a box through the dialog programs.
bool show_box(const char* text, const char* caption, unsigned style) {
  return show_dialog(text, caption, style);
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

// One of the program's messages on standard error, caption then text: the
// catalogue's Japanese in the locale's code set, or the English words where
// that cannot hold it (or japanese is false).
void write_message(const MessageTexts& message, bool japanese) {
  if (japanese) {
    const char* codeset = locale_codeset();
    char* text = convert_text(message.text, "CP932", codeset);
    char* caption = convert_text(message.caption, "CP932", codeset);
    const bool converted = text != nullptr && caption != nullptr;
    if (converted) {
      write_error_text(caption);
      write_error_text(text);
    }
    std::free(text);
    std::free(caption);
    if (converted) {
      return;
    }
  }
  // The English words are ASCII, which every code set spells alike.
  write_error_text(message.english_caption);
  write_error_text(message.english_text);
}

// One of the program's messages in a box: the catalogue's code page 932
// bytes in Japanese, or the English words.
void show_message_box_in(const MessageTexts& message, bool japanese) {
  if (!japanese) {
    show_box(message.english_text, message.english_caption, message.style);
    return;
  }
  char* utf8_text = cp932_to_utf8(message.text);
  char* utf8_caption = cp932_to_utf8(message.caption);
  if (utf8_text != nullptr && utf8_caption != nullptr) {
    show_box(utf8_text, utf8_caption, message.style);
  }
  std::free(utf8_text);
  std::free(utf8_caption);
}

}  // namespace

void write_message(const MessageTexts& message) {
  write_message(message, messages_in_japanese());
}

void show_message_in(const MessageTexts& message, bool japanese) {
  // Each of these messages says why nothing was opened: in a box for whoever
  // started the run from a desktop, and on standard error for a script or a
  // terminal, which see no box.
  show_message_box_in(message, japanese);
  write_message(message, japanese);
}

void report(const char* caption, const char* text, unsigned style) {
  show_locale_text(text, caption, style);
  write_error_text(caption);
  write_error_text(text);
}

void report_failure(const char* text) {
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
