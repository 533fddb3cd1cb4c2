#!/bin/bash
# A package as a user gets it, built with cpack from the build tree.
#
#   deb: lintian's verdict, the control fields, the files, the manual pages,
#        the icons against the Windows program's icon, the program run, and
#        the example desktop entry validated and launched with gio, unpacked
#        into a scratch root with dpkg -x;
#   rpm: rpmlint's verdict, the header fields, the file list with the
#        language of each translation, the licence and the requirements read
#        back with rpm, and the program run after unpacking with rpm2cpio and
#        cpio;
#   both: the Japanese catalogue as msgfmt makes it of its source (but for
#        the dates in its header), the manual page the same bytes as gzip -n
#        makes of its source, and the program speaking Japanese
#        under ja_JP.UTF-8 with the catalogue it was packaged with.
#
# Usage: packaging_test.sh BUILD-DIR deb|rpm
# HIBIOPEN_LINTIAN_KEPT, HIBIOPEN_RPMLINT_KEPT: lintian's and rpmlint's tags
# that are known and kept (packaging.cmake says why); any other fails the test.
# HIBIOPEN_VERSION and HIBIOPEN_SHORT_VERSION: the project's version, and
# HIBIOPEN_AUTHOR, HIBIOPEN_CONTACT and HIBIOPEN_HOMEPAGE: the makers and
# their addresses, which ctest sets from CMakeLists.txt.
set -u
version=${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}
# The maintainer and the web address, as the build was configured: the
# makers with their address where one is set, and no Homepage without one.
maintainer=${HIBIOPEN_AUTHOR:?is not set; ctest sets it from CMakeLists.txt}${HIBIOPEN_CONTACT:+ <$HIBIOPEN_CONTACT>}
build=$(realpath "$1")
kind=$2
source_dir=$(realpath "$(dirname "$0")/../..")
# The about box's texts, its version line among them.
source "$source_dir/tests/message_texts.sh"
work=$(mktemp -d /tmp/hibiopen-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect WHAT ACTUAL WANTED
expect() {
  [ "$2" = "$3" ] || fail "$1: got [$2], want [$3]"
}

generator=$(tr '[:lower:]' '[:upper:]' <<< "$kind")
cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
package=$(ls "$work"/out/hibiopen[_-]*."$kind" 2> /dev/null | head -n 1)
[ -n "$package" ] || { echo "no .$kind made" >&2; exit 1; }

# What both packages install, besides the folders of their own.
icon_sizes="32 64 128 256"
files="usr/bin/hibiopen
usr/share/doc/hibiopen/changelog.gz
usr/share/doc/hibiopen/copyright
usr/share/doc/hibiopen/examples/hibiopen-today-log.desktop
$(for size in $icon_sizes; do echo "usr/share/icons/hicolor/${size}x$size/apps/hibiopen.png"; done)
usr/share/locale/ja/LC_MESSAGES/hibiopen.mo
usr/share/man/ja/man1/hibiopen.1.gz
usr/share/man/man1/hibiopen.1.gz"
files=$(sort <<< "$files")

today="NI$(date +%y%m%d).LOG"
root=$work/root
mkdir -p "$root" "$work/locale"

# A stub opener records its working directory and arguments.
mkdir -p "$work/stubs"
printf '#!/bin/sh\nprintf "%%s\\n" "$PWD" "$@" > "%s"\n' "$work/opened" > "$work/stubs/xdg-open"
chmod +x "$work/stubs/xdg-open"

# The about box on standard error, in the language of the locale: its
# caption, its version line (the version as --version prints it) and its
# last line.
check_about() {
  while IFS='|' read -r locale caption last; do
    env -i PATH="$work/stubs:/usr/bin:/bin" LOCPATH="$work/locale" LANG="$locale" \
      "$root/usr/bin/hibiopen" 2> "$work/about" < /dev/null
    expect "about under $locale, caption" "$(sed -n 1p "$work/about")" "$caption"
    expect "about under $locale, version line" "$(sed -n 3p "$work/about")" \
      "                      hibiopen $HIBIOPEN_VERSION"
    expect "about under $locale, last line" "$(tail -n 1 "$work/about")" "$last"
  done << 'EOF'
C|About HIBIOPEN|Given like this, it turns * into the date string and runs the command.
ja_JP.UTF-8|HIBIOPENについて|と指定。→ * を日付文字列に変換して実行します。
EOF
}

# The Japanese translations: the catalogue and the manual page as msgfmt and
# gzip -n make them from their sources, whenever and wherever they are
# built; and the installed program, which looks for its catalogue under its
# own prefix, speaks Japanese under ja_JP.UTF-8 (a locale compiled here) and
# English under C.
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2> /dev/null ||
  fail "the locale ja_JP.UTF-8 could not be compiled"
check_japanese() {
  # The packages clamp the dates in the catalogue's header to the release's
  # (strip-nondeterminism), so the entries are compared, less those dates.
  msgfmt --check -o "$work/ja.mo" "$source_dir/po/ja.po"
  entries() { msgunfmt "$1" | grep -v -e '^"POT-Creation-Date: ' -e '^"PO-Revision-Date: '; }
  [ "$(entries "$work/ja.mo")" = \
    "$(entries "$root/usr/share/locale/ja/LC_MESSAGES/hibiopen.mo")" ] ||
    fail "the packaged catalogue is not msgfmt's output of po/ja.po"
  gzip -9 -n -c "$build/man/ja/hibiopen.1" > "$work/ja.1.gz"
  cmp -s "$work/ja.1.gz" "$root/usr/share/man/ja/man1/hibiopen.1.gz" ||
    fail "the packaged Japanese manual page is not gzip -n's output of the build's man/ja/hibiopen.1"
  while IFS='|' read -r locale want; do
    expect "--help under $locale" \
      "$(env -i LOCPATH="$work/locale" LANG="$locale" "$root/usr/bin/hibiopen" --help | head -n 1)" \
      "$want"
  done << 'EOF'
ja_JP.UTF-8|使い方: hibiopen [--days N] セレクタ [アプリケーション [引数...]] 'パターン'
C|Usage: hibiopen [--days N] SELECTOR [APPLICATION [ARGUMENT...]] 'PATTERN'
EOF
}

if [ "$kind" = deb ]; then
  # lintian: no tag but those kept.
  lintian --pedantic --display-info --display-experimental "$package" > "$work/lintian" 2> /dev/null
  while read -r severity _ tag _; do
    case "$severity" in
      E: | W: | I: | P: | X:)
        case " ${HIBIOPEN_LINTIAN_KEPT:-} " in
          *" $tag "*) echo "lintian (kept): $severity $tag" ;;
          *) fail "lintian: $severity $tag (not among the kept tags)" ;;
        esac
        ;;
    esac
  done < "$work/lintian"

  # The control fields.
  while IFS='|' read -r name want; do
    expect "$name" "$(dpkg-deb -f "$package" "$name")" "$want"
  done << EOF
Package|hibiopen
Version|$version
Maintainer|$maintainer
Homepage|${HIBIOPEN_HOMEPAGE:-}
Depends|libc6 (>= 2.34), xdg-utils
Recommends|zenity | kdialog, fonts-ipafont-gothic | fonts-noto-cjk | fonts-japanese-gothic
Suggests|x11-utils, xfonts-base
EOF
  # Description lines fit in 80 columns.
  long=$(dpkg-deb -f "$package" Description | awk 'length > 80')
  [ -z "$long" ] || fail "description lines over 80 columns: $long"

  dpkg -x "$package" "$root"
  expect "files" "$(cd "$root" && find . -type f | sed 's|^\./||' | sort)" "$files"

  # The binary as Debian builds it: no .comment, bound at start-up, PIE.
  readelf -SW "$root/usr/bin/hibiopen" | grep -q '\.comment' && fail "the program has a .comment"
  readelf -d "$root/usr/bin/hibiopen" | grep -q 'FLAGS_1.*NOW.*PIE' ||
    fail "the program is not a PIE bound at start-up"

  # The changelog is the package's version's, and the copyright file is
  # machine-readable and states the licence of LICENSE, with its text.
  expect "changelog version" \
    "$(zcat "$root/usr/share/doc/hibiopen/changelog.gz" | dpkg-parsechangelog -l - -S Version)" "$version"
  copyright=$root/usr/share/doc/hibiopen/copyright
  expect "copyright format" "$(head -n 1 "$copyright")" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  expect "copyright licences" "$(sed -n 's/^License: //p' "$copyright")" "Expat
Expat"
  expect "copyright holder" "$(sed -n 's/^Copyright: //p' "$copyright")" \
    "$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")"
  # The stand-alone License paragraph, its continuation lines unindented and
  # its " ." lines empty, is LICENSE from "Permission" on.
  expect "licence text in the copyright file" \
    "$(awk 'text { print } previous == "" && $0 == "License: Expat" { text = 1 } { previous = $0 }' \
      "$copyright" | sed 's/^ //; s/^\.$//')" \
    "$(sed -n '/^Permission/,$p' "$source_dir/LICENSE")"

  # The manual page renders without warnings and shows the messages in
  # Japanese.
  manual=$(MANWIDTH=200 man --warnings -l "$root/usr/share/man/man1/hibiopen.1.gz" 2> "$work/man.err")
  [ -s "$work/man.err" ] && fail "man warnings: $(cat "$work/man.err")"
  for text in "EXIT STATUS" "EXAMPLES" "今日／昨日の日付の ﾌｧｲﾙ が見つかりません。" \
    "HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。"; do
    grep -qF -- "$text" <<< "$manual" || fail "manual page lacks: $text"
  done
  # The Japanese one too, with the Japanese line breaking that man gives a
  # page under man/ja/; a line may break anywhere in Japanese text, so the
  # texts are looked for with the page's spaces and line breaks left out.
  manual=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/ja/man1/hibiopen.1.gz" 2> "$work/man.err")
  [ -s "$work/man.err" ] && fail "man warnings, Japanese page: $(cat "$work/man.err")"
  for text in "名前" "終了ステータス" "そのようなプログラムやファイルはありません" \
    "今日／昨日の日付の ﾌｧｲﾙ が見つかりません。"; do
    grep -qF -- "${text// /}" <<< "$(tr -d ' \n' <<< "$manual")" ||
      fail "Japanese manual page lacks: $text"
  done

  # The icons: each of its size; the 32x32 one has the pixels of the Windows
  # program's icon, and the larger ones are it with every pixel a square.
  sh "$source_dir/res/make_ico.sh" "$source_dir/res/hibiopen_icon.txt" "$work/hibiopen.ico"
  icotool -x -o "$work/windows.png" "$work/hibiopen.ico"
  for size in $icon_sizes; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/hibiopen.png
    expect "icon $size, size" "$(identify -format '%wx%h' "$icon")" "${size}x$size"
    convert "$work/windows.png" -sample "${size}x$size" "PNG32:$work/want.png"
    expect "icon $size, pixels differing from the Windows icon's" \
      "$(compare -metric AE "$icon" "$work/want.png" null: 2>&1)" 0
  done

  check_about
  check_japanese

  # The installed program with the real zenity on a virtual display, under
  # LANG=C: zenity takes its options in the locale's code set, and the box
  # must appear all the same (the program starts it in a UTF-8 locale). It is
  # found by its title and closed with Enter; standard error says the same.
  mkdir -p "$work/no-logs"
  (cd "$work/no-logs" && env -i PATH=/usr/bin:/bin LANG=C HOME="$work" \
    timeout 60 xvfb-run -a -s '-screen 0 800x600x24' bash -c '
      "$1" 345678 "NI*.LOG" < /dev/null 2> "$2" &
      run=$!
      for _ in $(seq 300); do
        id=$(xdotool search --name "^HIBIOPEN File Not Found\.\$" 2> /dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
      done
      [ -n "$id" ] || { echo "no box" > "$3"; kill "$run"; exit 1; }
      # No window manager runs: the box is given the focus directly.
      sleep 1
      xdotool windowfocus --sync "$id" key Return
      wait "$run"
      status=$?
      [ "$status" = 1 ] || { echo "exit code $status, expected 1" > "$3"; exit 1; }
    ' sh "$root/usr/bin/hibiopen" "$work/zenity.err" "$work/zenity.result") ||
    fail "LANG=C, real zenity: no NotFound box: $(cat "$work/zenity.result" "$work/zenity.err" 2> /dev/null)"
  printf '%s\n' "HIBIOPEN File Not Found." "No file with today's or yesterday's date was found." \
    > "$work/zenity.want"
  cmp -s "$work/zenity.err" "$work/zenity.want" ||
    fail "LANG=C, real zenity: standard error [$(cat "$work/zenity.err")]"

  # The program hands today's file to an application.
  mkdir -p "$work/logs"
  touch "$work/logs/$today"
  (cd "$work/logs" && env -i PATH="$work/stubs:/usr/bin:/bin" "$root/usr/bin/hibiopen" 345678 ls \
    "NI*.LOG" > "$work/listed" < /dev/null)
  for _ in $(seq 50); do [ -s "$work/listed" ] && break; sleep 0.1; done
  expect "ls on today's file" "$(cat "$work/listed")" "./$today"

  # The example desktop entry is valid, names the installed icon, and opens
  # today's log: as it is, from ~/logs, where launchers start it in the home
  # folder; and with a Path= line added, from that folder. As it is, and
  # without logs, it reports the missing file.
  entry=$root/usr/share/doc/hibiopen/examples/hibiopen-today-log.desktop
  desktop-file-validate "$entry" || fail "desktop entry does not validate"
  icon_name=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/32x32/apps/$icon_name.png" ] ||
    fail "the desktop entry's icon $icon_name is not installed"
  home=$work/home
  mkdir -p "$home/logs" "$work/elsewhere"
  touch "$home/logs/$today"
  cp "$entry" "$work/as-is.desktop"
  sed "s|^\[Desktop Entry\]$|&\nPath=$work|" "$entry" > "$work/with-path.desktop"
  while IFS='|' read -r name file directory want_directory want_file; do
    rm -f "$work/opened"
    (cd "$directory" && env -i PATH="$root/usr/bin:$work/stubs:/usr/bin:/bin" HOME="$home" \
      gio launch "$file" < /dev/null) || fail "$name: gio launch failed"
    for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
    expect "$name: opened" "$(cat "$work/opened" 2> /dev/null)" "$want_directory
$want_file"
  done << EOF
desktop entry as it is|$work/as-is.desktop|$home|$home|./logs/$today
desktop entry with Path=|$work/with-path.desktop|$work/elsewhere|$work|./logs/$today
EOF
  rm -f "$home/logs/$today"
  (cd "$home" && env -i PATH="$root/usr/bin:$work/stubs:/usr/bin:/bin" HOME="$home" \
    gio launch "$work/as-is.desktop" < /dev/null 2> "$work/launch.err")
  for _ in $(seq 50); do [ -s "$work/launch.err" ] && break; sleep 0.1; done
  grep -qF "No file with today's or yesterday's date was found." "$work/launch.err" ||
    fail "desktop entry without logs: $(cat "$work/launch.err")"
else
  # rpmlint, with the settings of the distributions that the package is for:
  # nothing but the missing signature, which whoever publishes it adds, and
  # the tags kept.
  rpmlint -c "$source_dir/tests/packages/rpmlint.toml" "$package" > "$work/rpmlint" 2>&1
  while read -r _ severity tag _; do
    case "$severity $tag" in
      "E: no-signature") ;;
      E:* | W:*)
        case " ${HIBIOPEN_RPMLINT_KEPT:-} " in
          *" $tag "*) echo "rpmlint (kept): $severity $tag" ;;
          *) fail "rpmlint: $severity $tag" ;;
        esac
        ;;
    esac
  done < "$work/rpmlint"
  grep -q '^hibiopen\.[^:]*: E: no-signature$' "$work/rpmlint" ||
    fail "rpmlint did not run: $(cat "$work/rpmlint")"

  # The header fields.
  while IFS='|' read -r tag want; do
    expect "$tag" "$(rpm -qp --queryformat "%{$tag}" "$package" 2> /dev/null)" "$want"
  done << EOF
NAME|hibiopen
VERSION|$version
ARCH|$(uname -m)
SUMMARY|Open the file of the day
LICENSE|MIT
PACKAGER|$maintainer
URL|${HIBIOPEN_HOMEPAGE:-(none)}
EOF
  # The changelog is doc/changelog's, signed by the maintainer.
  expect "changelog" "$(rpm -qp --queryformat '%{CHANGELOGNAME}' "$package" 2> /dev/null)" \
    "$maintainer - $version-1"
  info=$(rpm -qip "$package" 2> /dev/null)
  grep -q '^Description :$' <<< "$info" || fail "rpm -qip shows no description: $info"
  grep -q '^Relocations' <<< "$info" && fail "the package is relocatable: $info"

  # The files, the licence text among them, and the folders of its own: none
  # of the system's.
  files=$(printf '%s\n' $files usr/share/licenses/hibiopen/LICENSE | sort)
  expect "file list" "$(rpm -qlp "$package" 2> /dev/null | sort)" \
    "$(printf '%s\n' $files /usr/share/doc/hibiopen /usr/share/doc/hibiopen/examples \
      /usr/share/licenses/hibiopen | sed 's|^usr|/usr|' | sort)"
  expect "licence files" "$(rpm -qLp "$package" 2> /dev/null)" /usr/share/licenses/hibiopen/LICENSE

  # Requirements under Fedora's names: the opener and the C library; a
  # dialog program and a Japanese font recommended; xmessage and its fonts
  # suggested.
  requires=$(rpm -qp --requires "$package" 2> /dev/null)
  for want in xdg-utils 'libc.so.6(GLIBC_2.34)(64bit)'; do
    grep -qxF "$want" <<< "$requires" || fail "requires lacks $want: $requires"
  done
  expect "recommends" "$(rpm -qp --recommends "$package" 2> /dev/null | sort)" \
    "(google-noto-sans-cjk-fonts or google-noto-sans-cjk-ttc-fonts or ipa-gothic-fonts or vlgothic-fonts)
(zenity or kdialog)"
  expect "suggests" "$(rpm -qp --suggests "$package" 2> /dev/null | sort)" "xmessage
xorg-x11-fonts-misc"

  # The translations are marked with their language, so that a system that
  # installs only some languages knows them.
  expect "languages of the translations" \
    "$(rpm -qp --queryformat '[%{FILELANGS} %{FILENAMES}\n]' "$package" 2> /dev/null | grep '^ja ')" \
    "ja /usr/share/locale/ja/LC_MESSAGES/hibiopen.mo
ja /usr/share/man/ja/man1/hibiopen.1.gz"

  (cd "$root" && rpm2cpio "$package" | cpio -idm --quiet) || fail "rpm2cpio | cpio failed"
  expect "unpacked files" "$(cd "$root" && find . -type f | sed 's|^\./||' | sort)" "$files"
  cmp -s "$root/usr/share/licenses/hibiopen/LICENSE" "$source_dir/LICENSE" ||
    fail "the packaged LICENSE differs from the sources'"
  check_about
  check_japanese
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "$kind package: all checks passed"
