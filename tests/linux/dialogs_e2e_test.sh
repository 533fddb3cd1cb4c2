#!/bin/bash
# End-to-end runs of the built hibiopen: the message boxes through the dialog
# programs (stubs that record how they are started): zenity, its refusal of
# an option and its UTF-8 locale, kdialog, xmessage and its fonts, how each
# ends, and SIGCHLD inherited as ignored. The clock, the stub programs
# and the checks come from e2e_lib.sh.
#
# Usage: dialogs_e2e_test.sh PATH/TO/hibiopen
# HIBIOPEN_VERSION and HIBIOPEN_SHORT_VERSION: the project's version, which
# ctest sets from CMakeLists.txt.
set -u
: "${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}"
source "$(dirname "$0")/e2e_lib.sh" "$1"
make_stub zenity kdialog xmessage
fresh_dir

# --- Messages without a desktop, and dialog programs that fail -------------

want_message About
run_case "no desktop: About on standard error" --

want_message CommandLineShort
run_case "no desktop: CommandLineShort on standard error" -- '"a b"'

# A zenity that fails with 255 (the status of a refused option) is tried once
# more with its fewest options, then kdialog.
make_failing_stub zenity 255
want_started=(zenity zenity kdialog); want_rc=2; want_stderr=${message[CommandLineShort]}
want_argv=(kdialog --title "${caption[CommandLineShort]}" --error
  "$(kdialog_text "${text[CommandLineShort]}")")
run_case "zenity fails: kdialog shows the box" DISPLAY=:99 -- 345678
make_stub zenity

want_message CommandLineShort
run_case "no dialog program at all: standard error" DISPLAY=:99 PATH="$work/nothing" -- 345678

# zenity refuses an option with status 255, in the words of the user's
# language (zenity 3.90 to 3.92 refused --icon-name, in Japanese under
# ja_JP.UTF-8): zenity again with its fewest options, the text escaped for its
# markup. A warning of zenity's own (a deprecated option) stays with zenity.
write_stub() { # NAME STATUS SCRIPT: a stub that runs SCRIPT, records, and ends with STATUS
  rm -f "$stubs/$1"
  cat > "$stubs/$1" << STUB
#!/bin/sh
$3
printf '%s\\0' "$1" "\$@" > "$records/\$\$"
exit $2
STUB
  chmod 755 "$stubs/$1"
}
refusal_ja='このオプションは利用できません。使い方は --help を参照してください。'
write_stub zenity 0 'case "$*" in *--icon-name*|*--no-markup*|*--no-wrap*)
  echo "'"$refusal_ja"'" >&2; exit 255;; esac'
mkdir -p "$work/only-zenity-ja" && ln -sf "$stubs/zenity" "$work/only-zenity-ja/zenity"
for kind in About NotFound; do
  args=()
  [ "$kind" = NotFound ] && args=(345678 'XX*.LOG') && want_tested=(XX970321.LOG XX970320.LOG)
  want_started=(zenity zenity); want_rc=${status_of[$kind]}
  want_argv=(zenity --info "--title=${caption[$kind]}" "--text=$(zenity_markup "${text[$kind]}")")
  [ "$kind" = NotFound ] && want_stderr=${message[NotFound]}
  run_case "$kind: zenity refuses an option in Japanese: zenity again without it" \
    DISPLAY=:99 LANG=ja_JP.UTF-8 PATH="$work/only-zenity-ja" -- "${args[@]}"
done
fresh_dir; touch NI970321.LOG
want_tested=(NI970321.LOG); want_started=(zenity zenity); want_rc=127
want_argv=(zenity --error --title=hibiopen
  "--text=hibiopen: &lt;b&gt;x&amp;y&lt;/b&gt;\\\\n: no such program or file")
want_stderr='hibiopen: <b>x&y</b>\n: no such program or file'$'\n'
run_case "zenity's fewest options: markup and escapes of a name shown as typed" \
  DISPLAY=:99 PATH="$work/only-zenity-ja" -- 345678 '<b>x&y</b>\n' 'NI*.LOG'
write_stub zenity 0 'echo "Warning: --icon-name is deprecated and will be removed, use --icon" >&2'
want_tested=(XX970321.LOG XX970320.LOG); want_box NotFound
run_case "zenity warns: nothing reaches standard error" DISPLAY=:99 -- 345678 'XX*.LOG'
make_stub zenity
# xmessage is used only when the X server has the fonts that draw Japanese,
# as xlsfonts finds them (it prints the patterns that name a font).
write_stub xmessage 1 ''
mkdir -p "$work/only-xmessage" "$work/xmessage-no-fonts"
ln -sf "$stubs/xmessage" "$work/only-xmessage/xmessage"
ln -sf "$stubs/xmessage" "$work/xmessage-no-fonts/xmessage"
printf '#!/bin/sh
shift 2
printf "%%s\\n" "$@"
' > "$work/only-xmessage/xlsfonts"
printf '#!/bin/sh
for p in "$@"; do :; done
echo "xlsfonts: pattern \\"$p\\" unmatched" >&2
' \
  > "$work/xmessage-no-fonts/xlsfonts"
chmod 755 "$work/only-xmessage/xlsfonts" "$work/xmessage-no-fonts/xlsfonts"
want_started=(xlsfonts xmessage); want_rc=2; want_stderr=${message[CommandLineShort]}
want_argv=(xmessage -xnllanguage C.UTF-8 -xrm '*international: true'
  -xrm '*fontSet: -*-fixed-medium-r-normal--16-*-*-*-*-*-*-*'
  -xrm '*baseTranslations: #override :<Key>Return: default-exit()\n:<Key>Escape: exit(1)'
  -title "${caption[CommandLineShort]}" -buttons OK:0 -default OK -center
  "${text[CommandLineShort]}")
run_case "xmessage closed by its window's close button: shown" \
  DISPLAY=:99 PATH="$work/only-xmessage" -- 345678
want_started=(xlsfonts); want_message CommandLineShort
run_case "no fonts for Japanese: xmessage is not used" \
  DISPLAY=:99 PATH="$work/xmessage-no-fonts" -- 345678
make_stub xmessage

# kdialog ends with 2 when its box is closed with Escape or the window's
# close button: the box was shown, and is not shown again elsewhere. A text
# reaches it as rich text of its own, so that a tag in a program's name is
# shown as typed, not drawn.
mkdir -p "$work/only-kdialog"
write_stub kdialog 2 ''
ln -sf "$stubs/kdialog" "$work/only-kdialog/kdialog"
want_started=(kdialog); want_rc=2; want_stderr=${message[CommandLineShort]}
want_argv=(kdialog --title "${caption[CommandLineShort]}" --error
  "$(kdialog_text "${text[CommandLineShort]}")")
run_case "kdialog closed with Escape (status 2): shown once" \
  DISPLAY=:99 PATH="$work/only-kdialog" -- 345678
make_stub kdialog
fresh_dir; touch NI970321.LOG
tagged='<h1>BIG</h1><a href=https://example.org/>click</a>&amp;'
want_tested=(NI970321.LOG); want_started=(kdialog); want_rc=127
want_stderr="hibiopen: $tagged: no such program or file"$'\n'
want_argv=(kdialog --title hibiopen --error
  "$(kdialog_text "hibiopen: $tagged: no such program or file")")
run_case "kdialog: a tag in a program's name is shown as typed" \
  DISPLAY=:99 PATH="$work/only-kdialog" -- 345678 "$tagged" 'NI*.LOG'

# The dialog programs are started in a locale whose code set is UTF-8, since
# the texts are UTF-8 and zenity reads its options in the locale's code set:
# under any other it refuses them all. This zenity does the same, asking
# locale for the code set.
mkdir -p "$work/only-zenity-utf8"
cat > "$work/only-zenity-utf8/zenity" << STUB
#!/bin/sh
[ "\$(/usr/bin/locale charmap 2> /dev/null)" = UTF-8 ] ||
  { echo "This option is not available. Please see --help for all possible usages." >&2; exit 255; }
printf '%s\\0' zenity "\$@" > "$records/\$\$"
STUB
chmod 755 "$work/only-zenity-utf8/zenity"
for setting in LANG=C LANG=POSIX -LANG LC_ALL=C LANG=ja_JP.UTF-8 LANG=ja_JP.eucJP; do
  want_box CommandLineShort; want_started=(zenity locale)
  run_case "zenity under [$setting]: the box is shown" \
    DISPLAY=:99 "$setting" PATH="$work/only-zenity-utf8" -- 345678
done

# With SIGCHLD ignored, as a parent may leave it, the kernel reaps every child
# at once and no wait learns how one ended: it is set to its default first,
# so that a zenity that cannot reach the display is seen to fail, and
# kdialog shows the box, or standard error when there is none.
mkdir -p "$work/failing-zenity" "$work/only-failing-zenity"
cat > "$work/failing-zenity/zenity" << 'STUB'
#!/bin/sh
echo "(zenity:1): Gtk-WARNING **: 10:00:00.000: cannot open display: $DISPLAY" >&2
exit 1
STUB
chmod 755 "$work/failing-zenity/zenity"
ln -sf "$work/failing-zenity/zenity" "$work/only-failing-zenity/zenity"
ln -sf "$stubs/kdialog" "$work/failing-zenity/kdialog"
want_tested=(XX970321.LOG XX970320.LOG); want_started=(zenity kdialog); want_rc=1
want_stderr=${message[NotFound]}
want_argv=(kdialog --title "${caption[NotFound]}" --msgbox "$(kdialog_text "${text[NotFound]}")")
run_case "SIGCHLD ignored, zenity without a display: kdialog shows the box" \
  sigchld-ignored DISPLAY=:99 PATH="$work/failing-zenity" -- 345678 'XX*.LOG'
want_tested=(XX970321.LOG XX970320.LOG); want_started=(zenity); want_message NotFound
run_case "SIGCHLD ignored, zenity without a display, no other: standard error" \
  sigchld-ignored DISPLAY=:99 PATH="$work/only-failing-zenity" -- 345678 'XX*.LOG'

compile_locales
fresh_dir
# Under an EUC-JP locale the dialog programs get a UTF-8 locale, the user's
# language in UTF-8 where it is installed, as it is here.
want_box CommandLineShort/ja; want_started=(zenity locale)
want_stderr=$(in_codeset EUC-JP "${message[CommandLineShort/ja]}")$'\n'
run_case "zenity under an installed ja_JP.eucJP: the box is shown" \
  DISPLAY=:99 LOCPATH="$work/locale" LANG=ja_JP.eucJP PATH="$work/only-zenity-utf8" -- 345678

finish "dialog programs"
