#include "platform/posix/locale_posix.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hibiopen::platform::posix {
namespace {

TEST(ShiftJisCodeset, KnownNamesInAnyCase) {
  for (const char* name : {"SHIFT_JIS", "Shift_JIS", "shift-jis", "SJIS", "cp932", "WINDOWS-31J",
                           "ms_kanji", "SHIFT_JISX0213"}) {
    EXPECT_TRUE(is_shift_jis_codeset(name)) << name;
  }
  // Other code sets are not, nor a name that starts like one or is the start
  // of one.
  for (const char* name :
       {"UTF-8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", "", "SJIS-open", "CP9320", "SHIFT_"}) {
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
    EXPECT_EQ(codeset_named_in(c.name),
              c.codeset != nullptr ? std::optional<std::string>(c.codeset) : std::nullopt)
        << (c.name != nullptr ? c.name : "(null)");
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
      {"./x", nullptr},
      {"POSIX.UTF-8", nullptr},
      // However long, the name is the system's to know or not.
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnop.ISO-8859-1",
       "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnop.UTF-8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_locale_of(c.name),
              c.locale != nullptr ? std::optional<std::string>(c.locale) : std::nullopt)
        << (c.name != nullptr ? c.name : "(null)");
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
