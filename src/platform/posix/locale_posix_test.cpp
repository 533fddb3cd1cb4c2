#include "platform/posix/locale_posix.h"

#include <gtest/gtest.h>

namespace hibiopen::platform::posix {
namespace {

TEST(ShiftJisCodeset, KnownNamesInAnyCase) {
  for (const char* name :
       {"SHIFT_JIS", "Shift_JIS", "SJIS", "CP932", "WINDOWS-31J", "SHIFT_JISX0213"}) {
    EXPECT_TRUE(is_shift_jis_codeset(name)) << name;
  }
  for (const char* name : {"UTF-8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", ""}) {
    EXPECT_FALSE(is_shift_jis_codeset(name)) << name;
  }
}

TEST(LocaleName, TellsTheCodesetOnlyForDefaultAndUtf8Names) {
  const struct {
    const char* name;
    const char* codeset;  // nullptr: the locale has to be loaded
  } cases[] = {
      {nullptr, kAsciiCodeset},
      {"", kAsciiCodeset},
      {"C", kAsciiCodeset},
      {"POSIX", kAsciiCodeset},
      {"C.UTF-8", kUtf8Codeset},
      {"C.utf8", kUtf8Codeset},
      {"ja_JP.UTF-8", kUtf8Codeset},
      {"en_US.utf8@euro", kUtf8Codeset},
      {"de_DE.Utf-8", kUtf8Codeset},
      // A Shift_JIS or EUC-JP code set, or one the name does not give.
      {"ja_JP.SJIS", nullptr},
      {"ja_JP.Shift_JIS", nullptr},
      {"ja_JP.eucJP", nullptr},
      {"ja_JP", nullptr},
      {"japanese", nullptr},
      {"ja_JP.UTF-16", nullptr},
      {"ja_JP.UTF-8x", nullptr},
      {"C.SJIS", nullptr},
  };
  for (const auto& c : cases) {
    const char* codeset = codeset_of_locale_name(c.name);
    if (c.codeset == nullptr) {
      EXPECT_EQ(codeset, nullptr) << c.name;
    } else {
      EXPECT_STREQ(codeset, c.codeset) << (c.name != nullptr ? c.name : "(unset)");
    }
  }
}

// A locale that the system lacks still names the code set of the terminal
// it was set for.
TEST(CodesetNamedIn, TheCodeSetPartWhenTheConverterKnowsIt) {
  const struct {
    const char* name;
    const char* codeset;  // nullptr: none
  } cases[] = {
      {"ja_JP.eucJP", "eucJP"}, {"ja_JP.SJIS@mod", "SJIS"}, {"ja_JP.UTF-8", "UTF-8"},
      {"ja_JP", nullptr},       {"ja_JP.", nullptr},        {"ja_JP.NO-SUCH-CODESET", nullptr},
      {"C", nullptr},           {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    char out[64] = "";
    EXPECT_EQ(codeset_named_in(c.name, out, sizeof out), c.codeset != nullptr)
        << (c.name != nullptr ? c.name : "(null)");
    if (c.codeset != nullptr) {
      EXPECT_STREQ(out, c.codeset);
    }
  }
}

TEST(Utf8LocaleOf, TheLanguageAndTerritoryInUtf8) {
  const struct {
    const char* name;
    const char* locale;  // nullptr: none
  } cases[] = {
      {"ja_JP.eucJP", "ja_JP.UTF-8"},
      {"ja_JP.SJIS", "ja_JP.UTF-8"},
      {"ja_JP", "ja_JP.UTF-8"},
      {"de_DE.ISO-8859-15@euro", "de_DE.UTF-8"},
      {"ja_JP.UTF-8", "ja_JP.UTF-8"},
      {"C", nullptr},
      {"POSIX", nullptr},
      {"C.UTF-8", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
      {"/usr/lib/locale/x", nullptr},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnop", nullptr},
  };
  for (const auto& c : cases) {
    char out[64] = "unchanged";
    EXPECT_EQ(utf8_locale_of(c.name, out, sizeof out), c.locale != nullptr)
        << (c.name != nullptr ? c.name : "(null)");
    if (c.locale != nullptr) {
      EXPECT_STREQ(out, c.locale);
    }
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
