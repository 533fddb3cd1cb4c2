#include "platform/posix/encoding_posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hibiopen::platform::posix {
namespace {

std::string utf8_of(const char* cp932) {
  char* converted = cp932_to_utf8(cp932);
  std::string result = converted;
  std::free(converted);
  return result;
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

}  // namespace
}  // namespace hibiopen::platform::posix
