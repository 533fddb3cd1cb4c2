#!/bin/bash
# End-to-end runs of the built hibiopen: the language and the code set of every
# word the program says: the five messages, the about box, --help and the
# reports of the Linux program, under Japanese, English, C and mixed
# locales, in a box (UTF-8) and on standard error (the locale's code set, or
# English where it cannot hold the Japanese). The clock, the stub programs
# and the checks come from e2e_lib.sh.
#
# Usage: language_e2e_test.sh PATH/TO/hibiopen
# HIBIOPEN_VERSION and HIBIOPEN_SHORT_VERSION: the project's version, which
# ctest sets from CMakeLists.txt.
set -u
: "${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}"
source "$(dirname "$0")/e2e_lib.sh" "$1"
make_stub zenity kdialog xmessage

compile_locales

# Without a desktop, standard error speaks the terminal's code set: EUC-JP
# and Shift_JIS locales get the text in their own.
for codeset in EUC-JP SHIFT_JIS; do
  locale=ja_JP.eucJP
  [ "$codeset" = SHIFT_JIS ] && locale=ja_JP.SJIS
  want_tested=(XX970321.LOG XX970320.LOG); want_rc=1
  want_stderr=$(in_codeset "$codeset" "${message[NotFound/ja]}")$'\n'
  run_case "$locale: the message on standard error in $codeset" \
    LOCPATH="$work/locale" LANG="$locale" -- 345678 'XX*.LOG'
done
want_tested=(XX970321.LOG XX970320.LOG); want_message NotFound
run_case "C locale: the English words on standard error" LANG=C -- 345678 'XX*.LOG'
# A locale that is named but not installed is the C locale to gettext, as
# to every program: the English words.
mkdir -p "$work/no-locales"
for locale in ja_JP.eucJP ja_JP.SJIS; do
  want_tested=(XX970321.LOG XX970320.LOG); want_message NotFound
  run_case "$locale, not installed: the English words on standard error" \
    LOCPATH="$work/no-locales" LANG="$locale" -- 345678 'XX*.LOG'
done

# --- The Linux program's own words in the user's language -------------------

# What only the Linux program says (--help, a launch that failed, ...) comes
# in the language that gettext picks from LANGUAGE, LC_ALL, LC_MESSAGES and
# LANG: Japanese from its catalogue under a Japanese locale, English
# otherwise. Standard output and standard error get it in the locale's code
# set, a box in UTF-8, together with a name typed in that code set. The five
# messages stay the catalogue's bytes in every language.
usage_ja="使い方: hibiopen [--days N] セレクタ [アプリケーション [引数...]] 'パターン'"
usage_en="Usage: hibiopen [--days N] SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'"
no_such_ja=そのようなプログラムやファイルはありません
no_such_en="no such program or file"
fresh_dir; touch NI970321.LOG
while read -r locale codeset language name; do
  usage=usage_$language no_such=no_such_$language
  typed=$(in_codeset "$codeset" "$name")
  want_stdout_start=$(in_codeset "$codeset" "${!usage}")$'\n'
  run_case "$locale: --help in its language and code set" \
    LOCPATH="$work/locale" LANG="$locale" -- --help

  want_tested=(NI970321.LOG); want_started=(zenity); want_rc=127
  want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=hibiopen: $name: ${!no_such}")
  want_stderr=$(in_codeset "$codeset" "hibiopen: $name: ${!no_such}")$'\n'
  run_case "$locale: a misspelt application [$name] in a box, in its language" \
    DISPLAY=:99 LOCPATH="$work/locale" LANG="$locale" -- 345678 "$typed" 'NI*.LOG'

  want_tested=(NI970321.LOG); want_rc=127
  want_stderr=$(in_codeset "$codeset" "hibiopen: $name: ${!no_such}")$'\n'
  run_case "$locale: a misspelt application [$name] on standard error, in $codeset" \
    LOCPATH="$work/locale" LANG="$locale" -- 345678 "$typed" 'NI*.LOG'

  kind=NotFound
  [ "$language" = ja ] && kind=NotFound/ja
  want_tested=(XX970321.LOG XX970320.LOG); want_box "$kind"
  want_stderr=$(in_codeset "$codeset" "$want_stderr")$'\n'
  run_case "$locale: NotFound in its language" \
    DISPLAY=:99 LOCPATH="$work/locale" LANG="$locale" -- 345678 'XX*.LOG'
done << 'EOF'
ja_JP.UTF-8 UTF-8 ja メモ帳
ja_JP.eucJP EUC-JP ja メモ帳
ja_JP.SJIS SHIFT_JIS ja メモ帳
en_US.UTF-8 UTF-8 en mousepadd
C ASCII en mousepadd
EOF

# The five messages follow the messages locale as every other word does: the
# catalogue's Japanese where gettext chooses Japanese, the English words
# otherwise, whatever the character type. In a box they are UTF-8; on
# standard error in the locale's code set, or in English where that code set
# cannot hold the Japanese (never question marks).
fresh_dir; touch NI970321.LOG
while IFS='|' read -r assignments language codeset; do
  read -r -a settings <<< "LOCPATH=$work/locale $assignments"
  suffix=
  [ "$language" = ja ] && suffix=/ja
  for kind in About CommandLineShort BadSelector NotFound; do
    case $kind in
      About) args=() ;;
      CommandLineShort) args=(345678) ;;
      BadSelector) args=(9 App.exe 'NI*.LOG') ;;
      NotFound) args=(345678 'XX*.LOG'); want_tested=(XX970321.LOG XX970320.LOG) ;;
    esac
    want_box "$kind$suffix"
    # On standard error too, but for the about box: in the locale's code
    # set, or in English where it cannot hold the Japanese.
    if [ "$kind" != About ] && [ "$codeset" = none ]; then
      want_stderr=${message[$kind]}
    elif [ "$kind" != About ]; then
      want_stderr=$(in_codeset "$codeset" "$want_stderr")$'\n'
    fi
    run_case "[$assignments]: $kind in a box, in $language" DISPLAY=:99 "${settings[@]}" -- \
      "${args[@]}"
    [ "$kind" = NotFound ] && want_tested=(XX970321.LOG XX970320.LOG)
    if [ "$codeset" = none ]; then
      want_message "$kind"
    else
      want_message "$kind$suffix"
      want_stderr=$(in_codeset "$codeset" "$want_stderr")$'\n'
    fi
    run_case "[$assignments]: $kind on standard error, in $language ($codeset)" \
      "${settings[@]}" -- "${args[@]}"
  done
done << 'EOF'
LANG=ja_JP.UTF-8|ja|UTF-8
LANG=ja_JP.eucJP|ja|EUC-JP
LANG=en_US.UTF-8|en|ASCII
LANG=C|en|ASCII
LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8|ja|UTF-8
LANG=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8|en|ASCII
LANG=C LC_MESSAGES=ja_JP.UTF-8|ja|none
LANGUAGE=ja LANG=en_US.ISO-8859-1|ja|none
EOF

# The language is gettext's choice: LANGUAGE first, except in the C locale;
# then LC_ALL, LC_MESSAGES, LANG.
while read -r language assignments; do
  usage=usage_$language
  want_stdout_start=${!usage}$'\n'
  # shellcheck disable=SC2086
  run_case "[$assignments]: --help in $language" LOCPATH="$work/locale" $assignments -- --help
done << 'EOF'
ja LANG=en_US.UTF-8 LANGUAGE=ja
en LANG=C LANGUAGE=ja
en LANG=ja_JP.UTF-8 LANGUAGE=en
ja LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8
en LANG=ja_JP.UTF-8 LC_MESSAGES=en_US.UTF-8
en LANG=ja_JP.UTF-8 LC_ALL=en_US.UTF-8
en LANG=en_US.ISO-8859-1 LANGUAGE=ja
en LANG=C LC_MESSAGES=ja_JP.UTF-8
EOF
# Japanese chosen over a character type that cannot hold it: the English
# words, never question marks, in a box and on standard error.
fresh_dir; touch NI970321.LOG
want_refusal 4 "'say \"hi\"'" split
want_started=(zenity)
want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=${want_stderr%$'\n'}")
run_case "Japanese over Latin-1: a refusal in English, never question marks" \
  DISPLAY=:99 LOCPATH="$work/locale" LANG=en_US.ISO-8859-1 LANGUAGE=ja -- \
  345678 App.exe -e 'say "hi"' 'NI*.LOG'
want_tested=(NI970321.LOG); want_report "mousepadd: no such program or file"
run_case "Japanese over ASCII: a failed launch in English, never question marks" \
  LOCPATH="$work/locale" LANG=C LC_MESSAGES=ja_JP.UTF-8 -- 345678 mousepadd 'NI*.LOG'

want_tested=(NI970321.LOG); want_rc=127
want_stderr="hibiopen: xdg-open が見つかりません: ファイルを開くには xdg-open (パッケージ xdg-utils) が必要です"$'\n'
run_case "ja_JP.UTF-8: no opener, in Japanese" \
  LOCPATH="$work/locale" LANG=ja_JP.UTF-8 PATH="$work/nothing" -- 345678 'NI*.LOG'

expanded_ja="hibiopen: シェルがパターンをファイル名に展開したため、何も開きませんでした。
パターンの * が hibiopen に届くよう、パターンを引用符で囲んでください:
  $bin 345678 'NI*.LOG'"
fresh_dir; touch NI970320.LOG NI970321.LOG
want_tested=(NI970321.LOG NI970320.LOG); want_started=(zenity); want_rc=2
want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=$expanded_ja")
want_stderr=$(in_codeset EUC-JP "$expanded_ja")$'\n'
run_case "ja_JP.eucJP: an expanded pattern, in UTF-8 in its box and in EUC-JP on standard error" \
  DISPLAY=:99 LOCPATH="$work/locale" LANG=ja_JP.eucJP -- 345678 NI970320.LOG NI970321.LOG

# With --days, NotFound in the program's own words, which say how many days:
# in Japanese from the catalogue, in the locale's code set.
fresh_dir
while read -r locale codeset words; do
  want_tested=(XX970321.LOG XX970320.LOG XX970319.LOG XX970318.LOG); want_rc=1
  want_stderr=$(in_codeset "$codeset" "HIBIOPEN File Not Found."$'\n'"$words")$'\n'
  run_case "$locale: NotFound after --days 4, in its language" \
    LOCPATH="$work/locale" LANG="$locale" -- --days 4 345678 'XX*.LOG'
done << 'EOF'
ja_JP.UTF-8 UTF-8 今日までの 4 日間の日付の ﾌｧｲﾙ が見つかりません。
ja_JP.eucJP EUC-JP 今日までの 4 日間の日付の ﾌｧｲﾙ が見つかりません。
en_US.UTF-8 UTF-8 No file with a date of the last 4 days, today included, was found.
EOF

# An argument refused as typed, in Japanese: in a box and on standard error.
refused_ja="hibiopen: 4 番目の引数 'say \"hi\"': 二重引用符のため、引数が分かれてしまいます。
hibiopen は Windows と同じく、二重引用符を語のまとまりの区切りとして読みます。
何も起動しませんでした。"
fresh_dir; touch NI970321.LOG
want_started=(zenity); want_rc=2
want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=$refused_ja")
want_stderr=$(in_codeset EUC-JP "$refused_ja")$'\n'
run_case "ja_JP.eucJP: a refused argument, in UTF-8 in its box and in EUC-JP on standard error" \
  DISPLAY=:99 LOCPATH="$work/locale" LANG=ja_JP.eucJP -- 345678 App.exe -e 'say "hi"' 'NI*.LOG'

# The C library's reason comes in the language of the rest of the line, as
# the C library's own catalogue (libc-l10n) has it: here for a program file
# of no format that the system knows (ENOEXEC). The layer's own reason for a
# missing interpreter is in that language too. (Under an emulator a failed
# exec after posix_spawn is not reported back: qemu-user runs vfork as fork.)
fresh_dir; touch NI970321.LOG
printf 'not a program\n' > garbage; printf '#!/nonexistent/interpreter\n' > broken
chmod 755 garbage broken
mkdir -p "$work/only-zenity" && ln -sf "$work/recorder" "$work/only-zenity/zenity"
if [ -n "$emulated" ]; then
  skip "ja_JP.UTF-8: the reason of a failed launch in Japanese" \
    "under an emulator a failed exec after posix_spawn is not reported back (qemu-user runs vfork as fork)"
else
  while IFS='|' read -r application words; do
    want_tested=(NI970321.LOG); want_started=(zenity); want_rc=126
    want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=hibiopen: $words")
    want_stderr="hibiopen: $words"$'\n'
    run_case "ja_JP.UTF-8: the reason of a failed launch of [$application] in Japanese too" \
      DISPLAY=:99 PATH="$work/only-zenity" LOCPATH="$work/locale" LANG=ja_JP.UTF-8 -- \
      345678 "$application" 'NI*.LOG'
  done << ROWS
./garbage|./garbage: $(env -i LOCPATH="$work/locale" LANG=ja_JP.UTF-8 gettext -d libc "Exec format error")
./broken|./broken: インタープリター /nonexistent/interpreter が見つかりません
ROWS
fi

finish "languages"
