#!/bin/bash
# The built hibiopen with the real dialog programs on a virtual X display,
# driven as a user drives them: each box is found by its title, closed with a
# key, and the run must then end with its exit status, having written on
# standard error the caption and text of an error message (which a script
# reads there too), and nothing for the about box.
#
# - xmessage, the last resort, closes with Escape as with Return (the
#   program binds Escape, which xmessage leaves unbound), and draws with the
#   JIS bitmap fonts of xfonts-base;
# - zenity shows the boxes in English and in Japanese and closes with Escape.
#
# Screenshots of the boxes are left in the folder given as $2, if any.
#
# Usage: real_dialogs_test.sh PATH/TO/hibiopen [SCREENSHOT-DIR]
# Exits with 77, a skipped test, when a program it needs is missing.
set -u
for tool in xvfb-run xauth xdotool xmessage xlsfonts zenity import; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed; skipped" >&2; exit 77; }
done
if [ "${HIBIOPEN_UNDER_XVFB:-}" != 1 ]; then
  HIBIOPEN_UNDER_XVFB=1 exec timeout -k 10 600 \
    xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

bin=$(realpath "$1")
shots=${2:-}
work=$(mktemp -d /tmp/hibiopen-dialogs-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL [$name]: $*" >&2
  failures=$((failures + 1))
}

# The program as it is installed, its catalogues under share/locale beside
# its bin/, where it looks for them.
mkdir -p "$work/prefix/bin" "$work/logs"
cp "$bin" "$work/prefix/bin/hibiopen"
for catalogue in "$(dirname "$bin")"/locale/*/LC_MESSAGES/hibiopen.mo; do
  [ -f "$catalogue" ] || continue
  folder=$work/prefix/share/${catalogue#"$(dirname "$bin")"/}
  mkdir -p "$(dirname "$folder")" && cp "$catalogue" "$folder"
done
# Folders that offer one dialog program each, as PATH.
for program in xmessage zenity; do
  mkdir -p "$work/$program"
  ln -s "$(command -v "$program")" "$work/$program/$program"
done
ln -s "$(command -v xlsfonts)" "$work/xmessage/xlsfonts"

# run NAME TITLE KEY STATUS PROGRAM [VAR=VALUE...] -- ARGS...: runs hibiopen
# in the logs folder with only PROGRAM's folder on PATH, waits for a window
# titled TITLE, saves it as NAME.png, presses KEY in it, and checks that the
# run ends with STATUS and writes $want_stderr on standard error.
run() {
  name=$1
  local title=$2 key=$3 status=$4 program=$5 settings=()
  shift 5
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  (cd "$work/logs" && exec env -i HOME="$work" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
    PATH="$work/$program" "${settings[@]}" "$work/prefix/bin/hibiopen" "$@" \
    < /dev/null > /dev/null 2> "$work/stderr") &
  local run=$! id=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    kill "$run" 2> /dev/null
    wait "$run"
    fail "no window titled '$title' (exit code $?; standard error: $(head -c 600 "$work/stderr"))"
    return
  fi
  # Lets the box draw itself, for the screenshot.
  sleep 1
  [ -n "$shots" ] && mkdir -p "$shots" && import -window "$id" "$shots/$name.png" 2> /dev/null
  # No window manager runs: the box is given the focus directly.
  xdotool windowfocus --sync "$id" key "$key"
  for _ in $(seq 100); do
    kill -0 "$run" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$run" 2> /dev/null; then
    fail "the box did not close with $key"
    kill "$run"
  fi
  wait "$run"
  local rc=$?
  [ "$rc" = "$status" ] || fail "exit code $rc, expected $status"
  local stderr=
  IFS= read -r -d '' stderr < "$work/stderr"
  [ "$stderr" = "$want_stderr" ] ||
    fail "standard error [$(head -c 600 "$work/stderr")], expected [$want_stderr]"
}

want_stderr='HIBIOPEN Error
HIBIOPEN: The command line gives too little, or a pair of double quotes " " is missing.
'
run xmessage-escape 'HIBIOPEN Error' Escape 2 xmessage -- 345678
want_stderr="HIBIOPEN File Not Found.
No file with today's or yesterday's date was found.
"
run xmessage-return 'HIBIOPEN File Not Found.' Return 1 xmessage -- 345678 'NI*.LOG'
want_stderr=
run xmessage-japanese-escape 'HIBIOPENについて' Escape 0 xmessage LANGUAGE=ja LANG=C.UTF-8 --
want_stderr='HIBIOPEN Error
HIBIOPEN: The option is specified incorrectly.
'
run zenity-escape 'HIBIOPEN Error' Escape 2 zenity LANG=C -- 9 App.exe 'NI*.LOG'
want_stderr='HIBIOPEN Error
HIBIOPEN：ｵﾌﾟｼｮﾝの指定が間違っています。
'
run zenity-japanese 'HIBIOPEN Error' Escape 2 zenity LANGUAGE=ja LANG=C.UTF-8 -- 9 App.exe 'NI*.LOG'

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "real dialogs: all checks passed"
