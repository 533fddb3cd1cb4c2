#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/test_support_posix.h"

namespace hibiopen::platform::posix {
namespace {

// The five messages follow the messages locale, which chooses the language
// once a run; the end-to-end tests run them under each locale. Here, the
// English words, which the Japanese give way to where the terminal's code
// set cannot hold them.
TEST(ShowMessageIn, WithoutADesktopWritesCaptionAndTextToStandardError) {
  // No desktop for the test's while; the test's own afterwards.
  const ScopedVariable no_display("DISPLAY", nullptr);
  const ScopedVariable no_wayland_display("WAYLAND_DISPLAY", nullptr);
  const struct {
    MessageTexts message;
    const char* expected;
  } cases[] = {
      // 見つかりません。
      {{"\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
        "B",
        "HIBIOPEN File Not Found.", kStyleOk, "Not found.", "HIBIOPEN File Not Found.", false},
       "HIBIOPEN File Not Found.\nNot found.\n"},
      // A text that ends in a line feed gets no second one: ｵﾌﾟｼｮﾝ (line feed)
      {{"\xB5\xCC\xDF\xBC\xAE\xDD\n", "HIBIOPEN Error", kStyleIconHand, "Option.\n",
        "HIBIOPEN Error", false},
       "HIBIOPEN Error\nOption.\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    show_message_in(c.message, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
  }
}

}  // namespace
}  // namespace hibiopen::platform::posix
