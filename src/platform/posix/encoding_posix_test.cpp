#include "platform/posix/encoding_posix.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hibiopen::platform::posix {
namespace {

std::string utf8_of(const char* cp932) {
  return cp932_to_utf8(cp932);
}

TEST(Cp932ToUtf8, ReadsAsWrittenWithHalfWidthKatakanaKept) {
  const struct {
    const char* cp932;
    const char* utf8;
  } cases[] = {
      // 今日／昨日の日付の ﾌｧｲﾙ が見つかりません。
      {"\x8D\xA1\x93\xFA\x81^\x8D\xF0\x93\xFA\x82\xCC\x93\xFA\x95t\x82\xCC \xCC\xA7\xB2\xD9 "
       "\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
       "B",
       "今日／昨日の日付の ﾌｧｲﾙ が見つかりません。"},
      // HIBIOPEN：ｵﾌﾟｼｮﾝ (line feed)
      {"HIBIOPEN\x81"
       "F\xB5\xCC\xDF\xBC\xAE\xDD\n",
       "HIBIOPEN：ｵﾌﾟｼｮﾝ\n"},
      // →, and a backslash as the trail byte of 表
      {"\x81\xA8 \x95\x5C", "→ 表"},
      {"HIBIOPEN Error", "HIBIOPEN Error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_of(c.cp932), c.utf8);
  }
  // Half-width ﾌ (U+FF8C), never full-width フ (U+30D5).
  const std::string katakana = utf8_of("\xCC\xA7\xB2\xD9");
  EXPECT_EQ(katakana, "\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99");
  EXPECT_EQ(katakana.find("\xE3\x83\x95"), std::string::npos);
}

TEST(Cp932ToUtf8, UnknownBytesPassThrough) {
  EXPECT_EQ(utf8_of("a\xA0z"), "a\xA0z");
  EXPECT_EQ(utf8_of("\x82"), "\x82");  // a lead byte with nothing after it
  EXPECT_EQ(utf8_of(""), "");
}

// A text is converted whole or not at all; the output grows past the room
// first made for it, and a stateful code set ends in its initial shift state.
TEST(ConvertText, WholeOrNothing) {
  std::string fractions;
  for (int i = 0; i < 100; ++i) {
    fractions += " 1/2 ";
  }
  const struct {
    std::string text;
    const char* from;
    const char* to;
    std::optional<std::string> converted;
  } cases[] = {
      {"\xE6\x97\xA5\xE5\xA0\xB1", "UTF-8", "EUC-JP", "\xC6\xFC\xCA\xF3"},  // 日報
      {"\xE6\x97\xA5\xE5\xA0\xB1", "UTF-8", "SHIFT_JIS", "\x93\xFA\x95\xF1"},
      // Japanese under an ASCII locale: nothing, never question marks.
      {"NI \xE6\x97\xA5\xE5\xA0\xB1", "UTF-8", "ANSI_X3.4-1968", std::nullopt},
      {"\xFF broken", "UTF-8", "EUC-JP", std::nullopt},
      {"a", "UTF-8", "NO-SUCH-CODESET", std::nullopt},
      {"", "UTF-8", "EUC-JP", ""},
      // A kana: shifted out to JIS X 0208, then back to ASCII at the end.
      {"\xE3\x81\x82", "UTF-8", "ISO-2022-JP", "\x1B$B$\"\x1B(B"},
      // Each byte \xBD (the fraction one half) becomes five: more than the
      // room of four bytes a byte made at first.
      {std::string(100, '\xBD'), "ISO-8859-1", "ASCII//TRANSLIT", fractions},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convert_text(c.text, c.from, c.to), c.converted) << c.text << " to " << c.to;
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
