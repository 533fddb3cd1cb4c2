#include "base/lead_bytes.h"

#include <gtest/gtest.h>

namespace hibiopen {
namespace {

TEST(LeadBytes, CodePage932AndNone) {
  const LeadBytes& cp932 = cp932_lead_bytes();
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(cp932.lead[byte], expected) << "byte " << byte;
    EXPECT_FALSE(no_lead_bytes().lead[byte]) << "byte " << byte;
  }
}

TEST(HasAsciiCharacter, TrailBytesAreNeverTakenForAsciiCharacters) {
  const struct {
    const char* text;
    bool cp932;  // under code page 932
    bool none;   // without lead bytes
  } cases[] = {
      {"NI970321.LOG", false, false},
      {"NI?.LOG", true, true},
      {"", false, false},
      // 0x83 0x3F is one character under code page 932 (a katakana).
      {"\x83?", false, true},
      {"\x83??", true, true},
      // A lead byte at the very end has no trail byte to skip.
      {"\x83", false, false},
      // Bytes above 0x7F that lead nothing are not ASCII characters.
      {"\xA0\xFF", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has_ascii_character(c.text, "?*", cp932_lead_bytes()), c.cp932) << c.text;
    EXPECT_EQ(has_ascii_character(c.text, "?*", no_lead_bytes()), c.none) << c.text;
  }
}

TEST(IsAscii, BytesBelow0x80Only) {
  EXPECT_TRUE(is_ascii(""));
  EXPECT_TRUE(is_ascii("NI*.LOG \x01\x7F"));
  EXPECT_FALSE(is_ascii("NI\x80"));
  EXPECT_FALSE(is_ascii("\x93\xFA\x95\xF1*.LOG"));
}

}  // namespace
}  // namespace hibiopen
