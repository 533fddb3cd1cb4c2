#include "app/messages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace hibiopen {
namespace {

// The catalogue's texts as they read, turned into code page 932 by the
// system's converter, so the hand-written bytes are checked against an
// independent source.
std::string to_cp932(const std::string& utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  EXPECT_NE(iconv(converter, &in, &in_left, &put, &out_left), static_cast<std::size_t>(-1));
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) {
      return lines;
    }
    start = end + 1;
  }
}

constexpr Message kAllMessages[] = {Message::About, Message::CommandLineShort, Message::BadSelector,
                                    Message::NotFound, Message::SearchError};

struct Expected {
  Message message;
  const char* text;
  const char* caption;
  unsigned style;
  std::size_t text_bytes;
  std::size_t caption_bytes;
};

const Expected kExpected[] = {
    {Message::CommandLineShort,
     "HIBIOPEN：ｺﾏﾝﾄﾞﾗｲﾝの指定が足りません、または \" \" が抜けています。\n", "HIBIOPEN Error",
     0x10, 66, 14},
    {Message::BadSelector, "HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。\n", "HIBIOPEN Error", 0x10, 41,
     14},
    {Message::NotFound, "今日／昨日の日付の ﾌｧｲﾙ が見つかりません。", "HIBIOPEN File Not Found.", 0,
     42, 24},
    {Message::SearchError, "ﾌｧｲﾙ 探索時に ｴﾗｰ が発生しました。", "HIBIOPEN Error", 0x10, 34, 14},
};

TEST(MessageCatalogue, TextsCaptionsAndStylesAreExact) {
  for (const Expected& e : kExpected) {
    const MessageEntry& entry = message_entry(e.message);
    EXPECT_EQ(std::string(entry.text), to_cp932(e.text));
    EXPECT_EQ(std::string(entry.text).size(), e.text_bytes) << e.text;
    EXPECT_EQ(std::string(entry.caption), e.caption);
    EXPECT_EQ(std::string(entry.caption).size(), e.caption_bytes);
    EXPECT_EQ(entry.style, e.style);
  }
}

TEST(MessageCatalogue, OnlyTheCommandLineErrorsEndInALineFeed) {
  for (const Message m : kAllMessages) {
    const std::string text = message_entry(m).text;
    const bool ends_in_line_feed = text.back() == '\n';
    EXPECT_EQ(ends_in_line_feed, m == Message::CommandLineShort || m == Message::BadSelector);
    // Line breaks are single line feeds.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The about box alone is marked as such, for a platform that gives its
    // usage example in its own terms.
    EXPECT_EQ(message_entry(m).about, m == Message::About);
  }
}

TEST(MessageCatalogue, AboutBoxLineByLine) {
  const MessageEntry& about = message_entry(Message::About);
  EXPECT_EQ(std::string(about.caption), to_cp932("HIBIOPENについて"));
  EXPECT_EQ(std::string(about.caption).size(), 16u);
  EXPECT_EQ(about.style, 0u);

  const std::vector<std::string> lines = lines_of(about.text);
  ASSERT_EQ(lines.size(), 13u);
  const struct {
    std::size_t line;
    std::string content;
    std::size_t bytes;
  } fixed[] = {
      {1, std::string(13, ' ') + "今日の日付の ﾌｧｲﾙ を開く補助", 41},
      {2, std::string(22, ' ') + "HIBIOPEN  ver." HIBIOPEN_SHORT_VERSION,
       22 + sizeof("HIBIOPEN  ver." HIBIOPEN_SHORT_VERSION) - 1},
      {3, "", 0},
      {6, "", 0},
      {7, std::string(40, '-'), 40},
      {8, "", 0},
      {9, "使い方の例：(ｺﾏﾝﾄﾞﾗｲﾝ = Win95 ｼｮｰﾄｶｯﾄ 等で )", 44},
      {10, "", 0},
      {11, "HIBIOPEN.EXE 345678 Application.Exe NI*.LOG", 43},
      {12, "", 0},
      {13, "と指定。→ * を日付文字列に変換して実行します。", 47},
  };
  for (const auto& f : fixed) {
    const std::string& line = lines[f.line - 1];
    EXPECT_EQ(line, to_cp932(f.content)) << "line " << f.line;
    EXPECT_EQ(line.size(), f.bytes) << "line " << f.line;
  }

  // Lines 4 and 5: the makers with their contact address, and their web
  // address, as the build was configured (CMakeLists.txt); where an address
  // is not set, the licence stands in its parentheses.
  const std::string contact = HIBIOPEN_CONTACT;
  const std::string homepage = HIBIOPEN_HOMEPAGE;
  EXPECT_EQ(lines[3], std::string(7, ' ') + "by " HIBIOPEN_AUTHOR " (" +
                          (contact.empty() ? "MIT License" : contact) + ")");
  EXPECT_EQ(lines[4],
            std::string(22, ' ') + "(" + (homepage.empty() ? "without warranty" : homepage) + ")");
}

// The English words stand in for the Japanese where it cannot be drawn: ASCII,
// which every code page spells alike, with the same captions where these
// hold no Japanese, and the same line feeds at the end.
TEST(MessageCatalogue, EveryMessageHasItsEnglishWords) {
  for (const Message m : kAllMessages) {
    const MessageEntry& entry = message_entry(m);
    const std::string text = entry.english_text;
    const std::string caption = entry.english_caption;
    ASSERT_FALSE(text.empty()) << static_cast<int>(m);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
      return c == '\n' || (c >= 0x20 && c < 0x7F);
    })) << text;
    EXPECT_EQ(text.back() == '\n', std::string(entry.text).back() == '\n') << text;
    const std::string japanese_caption = entry.caption;
    if (m == Message::About) {
      EXPECT_EQ(caption, "About HIBIOPEN");
    } else {
      EXPECT_EQ(caption, japanese_caption);
    }
  }
}

// The English about box has the Japanese one's thirteen lines; only those
// holding Japanese differ.
TEST(MessageCatalogue, EnglishAboutBoxKeepsTheLines) {
  const MessageEntry& about = message_entry(Message::About);
  const std::vector<std::string> japanese = lines_of(about.text);
  const std::vector<std::string> english = lines_of(about.english_text);
  ASSERT_EQ(english.size(), japanese.size());
  for (std::size_t line = 1; line <= english.size(); ++line) {
    const bool japanese_line = line == 1 || line == 9 || line == 13;
    EXPECT_EQ(english[line - 1] == japanese[line - 1], !japanese_line) << "line " << line;
  }
}

TEST(ShowMessage, ShowsTheCatalogueEntryOnce) {
  for (const Message m : kAllMessages) {
    fake::reset();
    show_message(m);
    ASSERT_EQ(fake::state().messages.size(), 1u);
    const fake::ShownMessage& shown = fake::state().messages[0];
    const MessageEntry& entry = message_entry(m);
    EXPECT_EQ(shown.text, entry.text);
    EXPECT_EQ(shown.caption, entry.caption);
    EXPECT_EQ(shown.style, entry.style);
    EXPECT_EQ(shown.english_text, entry.english_text);
    EXPECT_EQ(shown.english_caption, entry.english_caption);
  }
}

}  // namespace
}  // namespace hibiopen
