#!/bin/sh
# The whole HIBIOPEN.EXE under Wine on a virtual X display, with Wine's
# default ANSI code page (1252):
# - the about box and the error boxes appear as top-level windows with their
#   captions and go away with Enter; one box of each style (the about box, no
#   icon; an error box, stop icon) is saved as a screenshot, the same boxes
#   the message tests show converted right;
# - runs with today's file present start the recorder through the shell with
#   the file as its last parameter, byte for byte: an ASCII name, a Korean
#   and a Japanese one, which code page 1252 cannot spell and the UTF-8 code
#   page that the program's manifest asks for can;
# - the same program without its manifest (HIBIOPEN-WITHOUT-MANIFEST.EXE)
#   sees '?' for the Korean characters and finds nothing: the not-found box,
#   drawn without the theme that the manifest's Common Controls 6.0 bring.
#
# Usage: wine_e2e_test.sh HIBIOPEN.EXE HIBIOPEN-WITHOUT-MANIFEST.EXE RECORDER.EXE SCREENSHOT-DIR
# Needs WINEPREFIX (a prefix made by scripts/wine-run --init). Exits with 77,
# a skipped test, when Wine or the X tools are missing.
set -u

here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../scripts/wine-run

if [ "${HIBIOPEN_UNDER_XVFB:-}" != 1 ]; then
  for tool in xvfb-run xauth xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed; skipped" >&2
      exit 77
    fi
  done
  # Skipped without wine64 before an X server is started for nothing.
  "$wine_run" --timeout 60 --version >/dev/null 2>&1
  [ $? -eq 77 ] && { echo "wine64 is not installed; skipped" >&2; exit 77; }
  HIBIOPEN_UNDER_XVFB=1 exec timeout -k 10 600 \
    xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

exe=$(realpath "$1")
exe_without_manifest=$(realpath "$2")
recorder=$(realpath "$3")
shots=$4
mkdir -p "$shots" || exit 1
# Wine reads the arguments it is given as UTF-8; the Windows code page stays
# Wine's default, which the recorder reports.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/hibiopen-wine-XXXXXX")
program_pid=
cleanup() {
  [ -n "$program_pid" ] && "$wine_run" --kill
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Polls for up to SECONDS for a visible top-level window (a child of the root
# window) whose title is exactly TITLE; prints its id.
find_window() { # TITLE SECONDS
  deadline=$(($(date +%s) + $2))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    id=$(xdotool search --maxdepth 1 --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

# Waits for the program started in the background to end; fails when it does
# not within SECONDS or does not end with exit code 0.
wait_program() { # NAME SECONDS
  deadline=$(($(date +%s) + $2))
  while kill -0 "$program_pid" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 0.5
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "$1: the program did not end"
    "$wine_run" --kill
  fi
  wait "$program_pid"
  rc=$?
  program_pid=
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
}

# Saves the screen's part that shows the window.
screenshot() { # WINDOW PNG
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

# A message box: the window appears with its caption and closes with Enter,
# and the program then ends with exit code 0.
expect_box() { # NAME PROGRAM TITLE SCREENSHOT-OR-EMPTY -- ARGUMENTS...
  name=$1
  program=$2
  title=$3
  shot=$4
  shift 5
  (cd "$work" && exec "$wine_run" --timeout 240 "$program" "$@") &
  program_pid=$!
  if id=$(find_window "$title" 120); then
    echo "$name: window $id titled '$title'"
    sleep 2  # lets the box finish drawing
    if [ -n "$shot" ]; then
      screenshot "$id" "$shot" || fail "$name: no screenshot"
    fi
    xdotool windowfocus "$id" key Return
  else
    fail "$name: no top-level window titled '$title'"
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
  fi
  wait_program "$name" 60
}

today=$(date +%y%m%d)
cp "$recorder" "$work/recorder.exe"

# A run with today's file present: the recorder is started with the file as
# its last parameter, exactly, under Wine's default code page.
expect_recorded() { # NAME FILE EXPECTED-PARAMETERS -- ARGUMENTS...
  name=$1
  file=$2
  expected=$3
  shift 4
  rm -f "$work/recorded.txt" "$work/codepage.txt"
  : > "$work/$file"
  (cd "$work" && exec "$wine_run" --timeout 240 "$exe" "$@") &
  program_pid=$!
  wait_program "$name" 240
  deadline=$(($(date +%s) + 60))
  while [ ! -f "$work/recorded.txt" ] && [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 0.5
  done
  if [ ! -f "$work/recorded.txt" ]; then
    fail "$name: the recorder never started"
    return
  fi
  line=$(cat "$work/recorded.txt")
  printf '%s: command line [%s]\n' "$name" "$line"
  # The program's name, quoted or not, then the parameters.
  case $line in
    \"*) parameters=${line#\"*\"} ;;
    *) parameters=${line#* } ;;
  esac
  parameters=${parameters# }
  [ "$parameters" = "$expected" ] ||
    fail "$name: parameters [$parameters], expected [$expected]"
  case $line in
    *recorder.exe*) ;;
    *) fail "$name: not started as recorder.exe: [$line]" ;;
  esac
  code_page=$(cat "$work/codepage.txt")
  [ "$code_page" = 1252 ] || fail "$name: the system's code page is $code_page, not 1252"
}

expect_box about "$exe" 'HIBIOPENについて' "$shots/about.png" --
expect_box short "$exe" 'HIBIOPEN Error' "$shots/error.png" -- 345678
expect_box not-found "$exe" 'HIBIOPEN File Not Found.' "$shots/not-found.png" -- 345678 'NX*.LOG'

expect_recorded ascii "NI$today.LOG" "-x \"\" NI$today.LOG" -- 345678 recorder.exe -x '' 'NI*.LOG'
expect_recorded korean "한글$today.txt" "한글$today.txt" -- 345678 recorder.exe '한글*.txt'
expect_recorded japanese "日報$today.LOG" "日報$today.LOG" -- 345678 recorder.exe '日報*.LOG'

# Without the manifest the Korean characters arrive as '?', and the file is
# not found: what the program did before it had one.
rm -f "$work/recorded.txt"
expect_box without-manifest "$exe_without_manifest" 'HIBIOPEN File Not Found.' \
  "$shots/not-found-without-manifest.png" -- 345678 recorder.exe '한글*.txt'
[ -f "$work/recorded.txt" ] && fail "without-manifest: the recorder was started"

# The manifest's Common Controls 6.0 draw the box themed: in Wine's default
# theme its button has a blue border, where the box without the manifest has
# only greys.
blue_pixels() { # PNG
  convert "$1" -fx 'b-r>0.25 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
themed=$(blue_pixels "$shots/not-found.png")
plain=$(blue_pixels "$shots/not-found-without-manifest.png")
echo "blue pixels of the not-found box: $themed with the manifest, $plain without"
[ "${themed:-0}" -gt 0 ] || fail "the box of the program with the manifest is not themed"
[ "${plain:-1}" -eq 0 ] || fail "the box of the program without the manifest has blue pixels"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
