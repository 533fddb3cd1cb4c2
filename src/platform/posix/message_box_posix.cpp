#include "platform/posix/message_box_posix.h"

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/about_posix.h"
#include "platform/posix/dialog_posix.h"
#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/output_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform {
namespace posix {
namespace {

// Shows a text of the locale's own bytes (a name as the user typed it, the
// layer's words in the user's language) in a box, which takes UTF-8.
bool show_locale_text(std::string_view text, std::string_view caption, unsigned style) {
  const char* codeset = locale_codeset();
  if (is_utf8_codeset(codeset)) {
    return show_dialog(text, caption, style);
  }
  const std::optional<std::string> utf8_text = convert_text(text, codeset, kUtf8Codeset);
  const std::optional<std::string> utf8_caption = convert_text(caption, codeset, kUtf8Codeset);
  return show_dialog(utf8_text ? *utf8_text : text, utf8_caption ? *utf8_caption : caption, style);
}

// The program's own about box on Linux, its usage example as typed there: in
// a box in UTF-8, or on standard error as the terminal reads it.
void show_about(const char* english_about, unsigned style) {
  if (show_dialog(about_text(english_about, true), about_caption(true), style)) {
    return;
  }
  const std::string text = about_text(english_about, false);
  write_error_text(about_caption(false));
  write_error_text(text);
}

// One of the program's messages on standard error, caption then text: the
// catalogue's Japanese in the locale's code set, or the English words where
// that cannot hold it (or japanese is false).
void write_message(const MessageTexts& message, bool japanese) {
  if (japanese) {
    const char* codeset = locale_codeset();
    const std::optional<std::string> text = convert_text(message.text, "CP932", codeset);
    const std::optional<std::string> caption = convert_text(message.caption, "CP932", codeset);
    if (text && caption) {
      write_error_text(*caption);
      write_error_text(*text);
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
  if (japanese) {
    show_dialog(cp932_to_utf8(message.text), cp932_to_utf8(message.caption), message.style);
  } else {
    show_dialog(message.english_text, message.english_caption, message.style);
  }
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

void report(const char* caption, std::string_view text, unsigned style) {
  show_locale_text(text, caption, style);
  write_error_text(caption);
  write_error_text(text);
}

void report_failure(std::string_view text) {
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
