#include "app/messages.h"

#include "platform/platform.h"

namespace hibiopen {
namespace {

// The texts are code page 932 bytes. Each literal is followed by what it
// reads as; a literal is split where the next character would otherwise be
// taken into a hex escape.

// HIBIOPENについて
constexpr char kAboutCaption[] = "HIBIOPEN\x82\xC9\x82\xC2\x82\xA2\x82\xC4";
// HIBIOPEN Error
constexpr char kErrorCaption[] = "HIBIOPEN Error";
// HIBIOPEN File Not Found.
constexpr char kNotFoundCaption[] = "HIBIOPEN File Not Found.";

// Line 2 of the about box: the project's version in its short form,
// MAJOR.MINORPATCH ("ver.1.23" for 1.2.3), which the build defines from
// CMakeLists.txt.
#define HIBIOPEN_ABOUT_VERSION_LINE \
  "                      HIBIOPEN  ver." HIBIOPEN_SHORT_VERSION "\n"

// Lines 2 to 8 of the about box, the same in Japanese and in English: the
// version, the makers with their contact address and their web address, the
// rule. The build sets the makers and the addresses (CMakeLists.txt), in
// printable ASCII, which every code page spells alike; where an address is not
// set, the licence stands between the parentheses instead.
#define HIBIOPEN_ABOUT_MIDDLE_LINES                        \
  HIBIOPEN_ABOUT_VERSION_LINE                              \
  "\n"                                                     \
  "       by " HIBIOPEN_AUTHOR " (" HIBIOPEN_ABOUT_CONTACT \
  ")\n"                                                    \
  "                      (" HIBIOPEN_ABOUT_HOMEPAGE        \
  ")\n"                                                    \
  "\n"                                                     \
  "----------------------------------------\n"             \
  "\n"

constexpr char kAboutText[] =
    // (13 spaces)今日の日付の ﾌｧｲﾙ を開く補助
    "             \x8D\xA1\x93\xFA\x82\xCC\x93\xFA\x95t\x82\xCC \xCC\xA7\xB2\xD9 "
    "\x82\xF0\x8AJ\x82\xAD\x95\xE2\x8F\x95\n" HIBIOPEN_ABOUT_MIDDLE_LINES
    // 使い方の例：(ｺﾏﾝﾄﾞﾗｲﾝ = Win95 ｼｮｰﾄｶｯﾄ 等で )
    "\x8Eg\x82\xA2\x95\xFB\x82\xCC\x97\xE1\x81"
    "F(\xBA\xCF\xDD\xC4\xDE\xD7\xB2\xDD = Win95 \xBC\xAE\xB0\xC4\xB6\xAF\xC4 \x93\x99\x82\xC5 )\n"
    "\n"
    "HIBIOPEN.EXE 345678 Application.Exe NI*.LOG\n"
    "\n"
    // と指定。→ * を日付文字列に変換して実行します。
    "\x82\xC6\x8Ew\x92\xE8\x81"
    "B\x81\xA8 * \x82\xF0\x93\xFA\x95t\x95\xB6\x8E\x9A\x97\xF1\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82"
    "\xC4\x8E\xC0\x8Ds\x82\xB5\x82\xDC\x82\xB7\x81"
    "B";

// HIBIOPEN：ｺﾏﾝﾄﾞﾗｲﾝの指定が足りません、または " " が抜けています。(line feed)
constexpr char kCommandLineShortText[] =
    "HIBIOPEN\x81"
    "F\xBA\xCF\xDD\xC4\xDE\xD7\xB2\xDD\x82\xCC\x8Ew\x92\xE8\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81"
    "A\x82\xDC\x82\xBD\x82\xCD \" \" \x82\xAA\x94\xB2\x82\xAF\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B\n";

// HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。(line feed)
constexpr char kBadSelectorText[] =
    "HIBIOPEN\x81"
    "F\xB5\xCC\xDF\xBC\xAE\xDD\x82\xCC\x8Ew\x92\xE8\x82\xAA\x8A\xD4\x88\xE1\x82\xC1\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB7\x81"
    "B\n";

// 今日／昨日の日付の ﾌｧｲﾙ が見つかりません。
constexpr char kNotFoundText[] =
    "\x8D\xA1\x93\xFA\x81^\x8D\xF0\x93\xFA\x82\xCC\x93\xFA\x95t\x82\xCC \xCC\xA7\xB2\xD9 "
    "\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";

// ﾌｧｲﾙ 探索時に ｴﾗｰ が発生しました。
constexpr char kSearchErrorText[] =
    "\xCC\xA7\xB2\xD9 \x92T\x8D\xF5\x8E\x9E\x82\xC9 \xB4\xD7\xB0 "
    "\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B";

// The same messages in English, for a system that cannot draw Japanese. The
// about box keeps its lines: only the Japanese ones are put into English.
constexpr char kEnglishAboutCaption[] = "About HIBIOPEN";

constexpr char kEnglishAboutText[] =
    "             An aid that opens the file of today's date\n" HIBIOPEN_ABOUT_MIDDLE_LINES
    "Usage example (as the command line of a Win95 shortcut, for instance):\n"
    "\n"
    "HIBIOPEN.EXE 345678 Application.Exe NI*.LOG\n"
    "\n"
    "Given like this, it turns * into the date string and runs the command.";

constexpr char kEnglishCommandLineShortText[] =
    "HIBIOPEN: The command line gives too little, or a pair of double quotes \" \" is "
    "missing.\n";

constexpr char kEnglishBadSelectorText[] = "HIBIOPEN: The option is specified incorrectly.\n";

constexpr char kEnglishNotFoundText[] = "No file with today's or yesterday's date was found.";

constexpr char kEnglishSearchErrorText[] = "An error occurred while searching for the file.";

#undef HIBIOPEN_ABOUT_MIDDLE_LINES
#undef HIBIOPEN_ABOUT_VERSION_LINE

// Indexed by Message.
constexpr MessageEntry kCatalogue[] = {
    {kAboutText, kAboutCaption, platform::kStyleOk, kEnglishAboutText, kEnglishAboutCaption, true},
    {kCommandLineShortText, kErrorCaption, platform::kStyleIconHand, kEnglishCommandLineShortText,
     kErrorCaption, false},
    {kBadSelectorText, kErrorCaption, platform::kStyleIconHand, kEnglishBadSelectorText,
     kErrorCaption, false},
    {kNotFoundText, kNotFoundCaption, platform::kStyleOk, kEnglishNotFoundText, kNotFoundCaption,
     false},
    {kSearchErrorText, kErrorCaption, platform::kStyleIconHand, kEnglishSearchErrorText,
     kErrorCaption, false},
};

}  // namespace

const MessageEntry& message_entry(Message message) {
  return kCatalogue[static_cast<int>(message)];
}

void show_message(Message message) {
  platform::show_message_box(message_entry(message));
}

}  // namespace hibiopen
