# The five messages as the user reads them: captions and texts in UTF-8, for
# the end-to-end scripts to compare what a run shows or writes. Sourced by
# e2e_lib.sh (bash) and wine_e2e_test.sh (sh), so plain sh.
# shellcheck shell=sh disable=SC2034
about_caption='HIBIOPENについて'
# Line 2 of the about box: the version in its short form, MAJOR.MINORPATCH,
# which CMake gives every test in HIBIOPEN_SHORT_VERSION.
: "${HIBIOPEN_SHORT_VERSION:?is not set; ctest sets it from CMakeLists.txt}"
about_version_line="                      HIBIOPEN  ver.$HIBIOPEN_SHORT_VERSION"
# Lines 4 and 5: the makers with their contact address, and their web
# address, as the build was configured (CMake gives every test HIBIOPEN_AUTHOR,
# HIBIOPEN_CONTACT and HIBIOPEN_HOMEPAGE); where an address is not set, the
# licence stands in its parentheses.
: "${HIBIOPEN_AUTHOR:?is not set; ctest sets it from CMakeLists.txt}"
about_author_line="       by $HIBIOPEN_AUTHOR (${HIBIOPEN_CONTACT:-MIT License})"
about_homepage_line="                      (${HIBIOPEN_HOMEPAGE:-without warranty})"
# Lines 2 to 8 of the about box, the same in both languages.
about_middle="$(printf '%s\n' \
  "$about_version_line" \
  "" \
  "$about_author_line" \
  "$about_homepage_line" \
  "" \
  "----------------------------------------")
"
about_text="$(printf '%s\n' \
  "             今日の日付の ﾌｧｲﾙ を開く補助" \
  "$about_middle" \
  "使い方の例：(ｺﾏﾝﾄﾞﾗｲﾝ = Win95 ｼｮｰﾄｶｯﾄ 等で )" \
  "" \
  "HIBIOPEN.EXE 345678 Application.Exe NI*.LOG" \
  "" \
  "と指定。→ * を日付文字列に変換して実行します。")"
error_caption='HIBIOPEN Error'
command_line_short_text='HIBIOPEN：ｺﾏﾝﾄﾞﾗｲﾝの指定が足りません、または " " が抜けています。
'
bad_selector_text='HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。
'
not_found_caption='HIBIOPEN File Not Found.'
not_found_text='今日／昨日の日付の ﾌｧｲﾙ が見つかりません。'
search_error_text='ﾌｧｲﾙ 探索時に ｴﾗｰ が発生しました。'

# The same messages in English, which the Windows program shows where the
# system cannot draw Japanese, and the Linux program where the messages
# locale is not Japanese.
english_about_caption='About HIBIOPEN'
english_about_text="$(printf '%s\n' \
  "             An aid that opens the file of today's date" \
  "$about_middle" \
  "Usage example (as the command line of a Win95 shortcut, for instance):" \
  "" \
  "HIBIOPEN.EXE 345678 Application.Exe NI*.LOG" \
  "" \
  "Given like this, it turns * into the date string and runs the command.")"
english_command_line_short_text='HIBIOPEN: The command line gives too little, or a pair of double quotes " " is missing.
'
english_bad_selector_text='HIBIOPEN: The option is specified incorrectly.
'
english_not_found_text="No file with today's or yesterday's date was found."
english_search_error_text='An error occurred while searching for the file.'

# The Linux program's about box, in English and in Japanese: what it is, the
# version as --version prints it, the makers' lines of the about box above
# (lines 3 to 8), and the usage as typed at a shell.
linux_version=${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}
about_makers=${about_middle#*
}
linux_about_caption='About HIBIOPEN'
linux_about_text="$(printf '%s\n' \
  "             An aid that opens the file of today's date" \
  "                      hibiopen $linux_version" \
  "$about_makers" \
  "Usage example (as the command of a shell alias, or of a desktop launcher" \
  "that hibiopen --launcher NAME ... makes):" \
  "" \
  "hibiopen 345678 application 'NI*.LOG'" \
  "" \
  "Given like this, it turns * into the date string and runs the command.")"
linux_about_caption_ja='HIBIOPENについて'
linux_about_text_ja="$(printf '%s\n' \
  "             今日の日付の ﾌｧｲﾙ を開く補助" \
  "                      hibiopen $linux_version" \
  "$about_makers" \
  "使い方の例：(ｼｪﾙ の ｴｲﾘｱｽ、または hibiopen --launcher 名前 ... で作る" \
  "ﾃﾞｽｸﾄｯﾌﾟ の ﾗﾝﾁｬｰ の ｺﾏﾝﾄﾞ として)" \
  "" \
  "hibiopen 345678 application 'NI*.LOG'" \
  "" \
  "と指定。→ * を日付文字列に変換して実行します。")"
