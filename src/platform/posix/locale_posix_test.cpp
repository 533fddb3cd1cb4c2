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

TEST(LocaleName, RulesOutShiftJisOnlyForDefaultAndUtf8Names) {
  for (const char* name :
       {"", "C", "POSIX", "C.UTF-8", "C.utf8", "ja_JP.UTF-8", "en_US.utf8@euro", "de_DE.Utf-8"}) {
    EXPECT_TRUE(locale_name_rules_out_shift_jis(name)) << name;
  }
  EXPECT_TRUE(locale_name_rules_out_shift_jis(nullptr));
  // These have to be loaded: a Shift_JIS code set, or one the name does not
  // give (a locale named without it may have been built with any).
  for (const char* name : {"ja_JP.SJIS", "ja_JP.Shift_JIS", "ja_JP", "japanese", "ja_JP.UTF-16",
                           "ja_JP.UTF-8x", "ja_JP.EUC-JP", "C.SJIS"}) {
    EXPECT_FALSE(locale_name_rules_out_shift_jis(name)) << name;
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
