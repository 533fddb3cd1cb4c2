#include "platform/win32/message_box_win32.h"

#include <windows.h>

#include <cstdlib>

#include "platform/platform.h"

namespace hibiopen::platform {
namespace win32 {
namespace {

// Stops the enumeration at the first Japanese font drawn from outlines
// (TrueType or OpenType); raster fonts, which a message box does not draw
// with, are passed over.
int CALLBACK note_japanese_font(const LOGFONTA*, const TEXTMETRICA*, DWORD font_type,
                                LPARAM found) {
  if ((font_type & RASTER_FONTTYPE) != 0) {
    return 1;
  }
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool has_japanese_font() {
  bool found = false;
  const HDC screen = GetDC(nullptr);
  if (screen != nullptr) {
    // An empty face name and a character set: every font of that set.
    LOGFONTA wanted = {};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    EnumFontFamiliesExA(screen, &wanted, note_japanese_font, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
  }
  return found;
}

}  // namespace

JapaneseSupport japanese_support() {
  JapaneseSupport support;
  support.code_page_932 = IsValidCodePage(932) != FALSE;
  support.japanese_font = has_japanese_font();
  // The high bit of GetVersion's answer marks Windows 95, 98 and ME.
  support.windows_9x = (GetVersion() & 0x80000000u) != 0;
  support.ansi_code_page = GetACP();
  return support;
}

bool draws_japanese(const JapaneseSupport& support) {
  return support.code_page_932 && support.japanese_font &&
         (!support.windows_9x || support.ansi_code_page == 932);
}

wchar_t* cp932_to_wide(const char* text) {
  const int size = MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
  if (size <= 0) {
    return nullptr;
  }
  wchar_t* wide =
      static_cast<wchar_t*>(std::malloc(static_cast<std::size_t>(size) * sizeof(wchar_t)));
  if (wide != nullptr && MultiByteToWideChar(932, 0, text, -1, wide, size) != size) {
    std::free(wide);
    wide = nullptr;
  }
  return wide;
}

Box make_box(const char* text, const char* caption, unsigned style, const char* english_text,
             const char* english_caption, const JapaneseSupport& support) {
  Box box = {false, nullptr, nullptr, english_text, english_caption, style};
  if (draws_japanese(support)) {
    box.wide_text = cp932_to_wide(text);
    box.wide_caption = cp932_to_wide(caption);
    // Without memory, or should the converter refuse the texts after all:
    // the English words, still one readable box.
    box.japanese = box.wide_text != nullptr && box.wide_caption != nullptr;
  }
  return box;
}

void release_box(const Box& box) {
  std::free(box.wide_text);
  std::free(box.wide_caption);
}

}  // namespace win32

void show_message_box(const MessageTexts& message) {
  // The about box's usage example is Windows' own command line: shown as it
  // is.
  const win32::Box box =
      win32::make_box(message.text, message.caption, message.style, message.english_text,
                      message.english_caption, win32::japanese_support());
  if (box.japanese) {
    MessageBoxW(nullptr, box.wide_text, box.wide_caption, box.style);
  } else {
    MessageBoxA(nullptr, box.text, box.caption, box.style);
  }
  win32::release_box(box);
}

}  // namespace hibiopen::platform
