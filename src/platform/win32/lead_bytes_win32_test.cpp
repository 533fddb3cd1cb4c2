#include "platform/win32/lead_bytes_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace hibiopen::platform {
namespace {

using Ranges = std::initializer_list<std::pair<int, int>>;

LeadBytes table_of(Ranges ranges) {
  LeadBytes table = {};
  for (const auto& [first, last] : ranges) {
    for (int byte = first; byte <= last; ++byte) {
      table.lead[byte] = true;
    }
  }
  return table;
}

// The lead bytes of a table, as ranges written in hex, for the failure text.
std::string describe(const LeadBytes& table) {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) {
    if (table.lead[byte] && (byte == 0 || !table.lead[byte - 1])) {
      int last = byte;
      while (last < 255 && table.lead[last + 1]) {
        ++last;
      }
      char range[16];
      wsprintfA(range, " %02X-%02X", byte, last);
      text += range;
    }
  }
  return text.empty() ? " none" : text;
}

void expect_same(const LeadBytes& seen, const LeadBytes& expected, const std::string& what) {
  EXPECT_EQ(describe(seen), describe(expected)) << what;
}

CPINFO cp_info(UINT max_char_size, std::initializer_list<BYTE> lead_byte) {
  CPINFO info = {};
  info.MaxCharSize = max_char_size;
  int i = 0;
  for (BYTE byte : lead_byte) {
    info.LeadByte[i++] = byte;
  }
  return info;
}

// Descriptions as GetCPInfo gives them, and some no code page has, which
// show where the ranges end.
TEST(LeadBytesOf, TakesTheRangesOfDoubleByteCodePagesOnly) {
  const struct {
    const char* what;
    CPINFO info;
    Ranges lead;
  } cases[] = {
      {"single-byte (1252)", cp_info(1, {}), {}},
      {"Shift_JIS (932)", cp_info(2, {0x81, 0x9F, 0xE0, 0xFC}), {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {"GBK (936)", cp_info(2, {0x81, 0xFE}), {{0x81, 0xFE}}},
      {"UTF-8 (65001)", cp_info(4, {}), {}},
      // Ranges listed for a code page that is not double-byte do not count.
      {"UTF-8 with ranges", cp_info(4, {0x80, 0xFF}), {}},
      {"single-byte with ranges", cp_info(1, {0x81, 0x9F}), {}},
      {"a range of one byte, and one up to 0xFF",
       cp_info(2, {0x8E, 0x8E, 0xF0, 0xFF}),
       {{0x8E, 0x8E}, {0xF0, 0xFF}}},
      // Six ranges fill the array: no terminating pair.
      {"six ranges",
       cp_info(2, {0x81, 0x81, 0x83, 0x84, 0x90, 0x90, 0xA0, 0xA1, 0xC0, 0xC0, 0xFE, 0xFE}),
       {{0x81, 0x81}, {0x83, 0x84}, {0x90, 0x90}, {0xA0, 0xA1}, {0xC0, 0xC0}, {0xFE, 0xFE}}},
      // Nothing after the terminating pair is read.
      {"ranges after the end", cp_info(2, {0x81, 0x9F, 0, 0, 0xE0, 0xFC}), {{0x81, 0x9F}}},
  };
  for (const auto& c : cases) {
    expect_same(win32::lead_bytes_of(c.info), table_of(c.lead), c.what);
  }
}

// The code pages of the system: the double-byte ones as IsDBCSLeadByteEx
// sees them, and none for a single-byte code page or UTF-8.
TEST(LeadBytesOf, MatchTheSystemsCodePages) {
  const struct {
    UINT code_page;
    bool double_byte;
  } cases[] = {
      {1252, false}, {1251, false}, {932, true},    {936, true},
      {949, true},   {950, true},   {65001, false},
  };
  for (const auto& c : cases) {
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(c.code_page, &info)) << c.code_page;
    LeadBytes expected = {};
    for (int byte = 0; byte < 256 && c.double_byte; ++byte) {
      expected.lead[byte] = IsDBCSLeadByteEx(c.code_page, static_cast<BYTE>(byte)) != FALSE;
    }
    const LeadBytes seen = win32::lead_bytes_of(info);
    expect_same(seen, expected, std::to_string(c.code_page));
    if (c.double_byte) {
      EXPECT_NE(describe(seen), " none") << c.code_page;
    }
  }
  CPINFO info;
  ASSERT_TRUE(GetCPInfo(932, &info));
  expect_same(win32::lead_bytes_of(info), cp932_lead_bytes(), "932");
}

// The process's own table follows the ANSI code page it runs under: the
// tests run under 1252 (Wine's default), 932 (a Japanese locale) and 65001
// (the program's manifest).
TEST(LeadBytes, AreThoseOfTheAnsiCodePage) {
  const LeadBytes& lead = lead_bytes();
  const UINT acp = GetACP();
  CPINFO info;
  ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
  expect_same(lead, win32::lead_bytes_of(info), "ANSI code page " + std::to_string(acp));
  switch (acp) {
    case 932:
      expect_same(lead, cp932_lead_bytes(), "932");
      break;
    case 1252:
    case 65001:
      expect_same(lead, no_lead_bytes(), std::to_string(acp));
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace hibiopen::platform
