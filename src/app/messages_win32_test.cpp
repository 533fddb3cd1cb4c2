// The message catalogue as the Win32 layer shows it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/messages.h"
#include "platform/win32/message_box_win32.h"

namespace hibiopen {
namespace {

using platform::win32::Box;
using platform::win32::JapaneseSupport;

// A Windows NT-family system with code page 932 and a Japanese font, its own
// ANSI code page Western.
constexpr JapaneseSupport kJapaneseDrawn = {true, true, false, 1252};

Box box_of(Message message, const JapaneseSupport& support) {
  const MessageEntry& entry = message_entry(message);
  return platform::win32::make_box(entry.text, entry.caption, entry.style, entry.english_text,
                                   entry.english_caption, support);
}

// What each message box shows where Japanese can be drawn: the code page 932
// texts converted by the system, compared with the same texts written in
// UTF-16. Half-width katakana stay half-width (U+FF61 to U+FF9F).
TEST(MessageBoxTexts, ConvertToTheirUnicodeForms) {
  const struct {
    Message message;
    const wchar_t* text;
    const wchar_t* caption;
  } cases[] = {
      {Message::About,
       L"             今日の日付の ﾌｧｲﾙ を開く補助\n"
       L"                      HIBIOPEN  ver." HIBIOPEN_SHORT_VERSION "\n"
       L"\n"
       L"       by " HIBIOPEN_AUTHOR " (" HIBIOPEN_ABOUT_CONTACT ")\n"
       L"                      (" HIBIOPEN_ABOUT_HOMEPAGE ")\n"
       L"\n"
       L"----------------------------------------\n"
       L"\n"
       L"使い方の例：(ｺﾏﾝﾄﾞﾗｲﾝ = Win95 ｼｮｰﾄｶｯﾄ 等で )\n"
       L"\n"
       L"HIBIOPEN.EXE 345678 Application.Exe NI*.LOG\n"
       L"\n"
       L"と指定。→ * を日付文字列に変換して実行します。",
       L"HIBIOPENについて"},
      {Message::CommandLineShort,
       L"HIBIOPEN：ｺﾏﾝﾄﾞﾗｲﾝの指定が足りません、または \" \" が抜けています。\n", L"HIBIOPEN Error"},
      {Message::BadSelector, L"HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。\n", L"HIBIOPEN Error"},
      {Message::NotFound, L"今日／昨日の日付の ﾌｧｲﾙ が見つかりません。",
       L"HIBIOPEN File Not Found."},
      {Message::SearchError, L"ﾌｧｲﾙ 探索時に ｴﾗｰ が発生しました。", L"HIBIOPEN Error"},
  };
  for (const auto& c : cases) {
    const Box box = box_of(c.message, kJapaneseDrawn);
    ASSERT_TRUE(box.japanese) << static_cast<int>(c.message);
    EXPECT_EQ(std::wstring(box.wide_text), std::wstring(c.text)) << static_cast<int>(c.message);
    EXPECT_EQ(std::wstring(box.wide_caption), std::wstring(c.caption))
        << static_cast<int>(c.message);
    EXPECT_EQ(box.style, message_entry(c.message).style);
    platform::win32::release_box(box);
  }
}

// Where the converter lacks code page 932, no font draws Japanese, or a
// Windows 9x box holds another code page than 932, every message is shown in
// its English words, with the catalogue's captions (English for the about
// box) and styles.
TEST(MessageBoxTexts, EnglishWhereJapaneseCannotBeDrawn) {
  const struct {
    const char* what;
    JapaneseSupport support;
    bool japanese;
  } cases[] = {
      {"Windows NT with code page 932 and a Japanese font", kJapaneseDrawn, true},
      {"Japanese Windows NT", {true, true, false, 932}, true},
      {"under the UTF-8 code page", {true, true, false, 65001}, true},
      {"Japanese Windows 95", {true, true, true, 932}, true},
      {"code page 932 not installed", {false, true, false, 1252}, false},
      {"no Japanese font", {true, false, false, 1252}, false},
      {"no Japanese font, Japanese code page", {true, false, false, 932}, false},
      {"Western Windows 98 with code page 932 and a font", {true, true, true, 1252}, false},
      {"Western Windows 95", {false, false, true, 1252}, false},
  };
  const Message messages[] = {Message::About, Message::CommandLineShort, Message::BadSelector,
                              Message::NotFound, Message::SearchError};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::win32::draws_japanese(c.support), c.japanese) << c.what;
    for (const Message m : messages) {
      const MessageEntry& entry = message_entry(m);
      const Box box = box_of(m, c.support);
      EXPECT_EQ(box.japanese, c.japanese) << c.what;
      EXPECT_EQ(box.style, entry.style) << c.what;
      if (!c.japanese) {
        EXPECT_EQ(box.text, entry.english_text) << c.what;
        EXPECT_EQ(box.caption, entry.english_caption) << c.what;
        EXPECT_EQ(box.wide_text, nullptr) << c.what;
      }
      platform::win32::release_box(box);
    }
  }
  EXPECT_STREQ(box_of(Message::About, {false, true, false, 1252}).caption, "About HIBIOPEN");
  EXPECT_STREQ(box_of(Message::NotFound, {true, false, false, 1252}).caption,
               "HIBIOPEN File Not Found.");
}

// The system the tests run on: Wine with code page 932 installed and the
// Japanese font that the tests' prefix is set up with.
TEST(JapaneseSupport, OfTheSystemUnderTest) {
  const JapaneseSupport support = platform::win32::japanese_support();
  EXPECT_TRUE(support.code_page_932);
  EXPECT_TRUE(support.japanese_font);
  EXPECT_FALSE(support.windows_9x);
  EXPECT_EQ(support.ansi_code_page, GetACP());
  EXPECT_TRUE(platform::win32::draws_japanese(support));
}

// The full-width and half-width forms that a wrong conversion would mix up.
TEST(MessageBoxTexts, KeepTheWidthOfEveryCharacter) {
  wchar_t* text = platform::win32::cp932_to_wide("\xCC\xA7\xB2\xD9\x81\x46\x81\x5E\x81\xA8");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), std::wstring(L"\xFF8C\xFF67\xFF72\xFF99\xFF1A\xFF0F\x2192"));
  std::free(text);
}

}  // namespace
}  // namespace hibiopen
