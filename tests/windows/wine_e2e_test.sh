#!/bin/sh
# The shipped HIBIOPEN.EXE under Wine on a virtual X display, with Wine's
# default ANSI code page (1252). scripts/wine-run runs the 32-bit program
# under Wine's 32-bit loader (here through qemu-i386).
#
# - Every row of the whole-run table (tests/whole_runs.txt) that
#   HIBIOPEN.EXE can be given, on the real date, with files named after
#   today and yesterday. The starter (starter_win32.cpp) starts the program
#   with the row's exact command line, as a shortcut would, and writes down
#   the caption and text of the box it shows. A box must appear as a
#   top-level window with its caption (found with xdotool), carry its text,
#   and go away with Enter; a launch must start App.exe (the recorder,
#   recorder_win32.cpp) with the row's parameters, or open the row's log in
#   Notepad, seen by the title of Notepad's window. Each row ends with its exit status: 0 for the about
#   box and a launch, 1 when there is nothing to open, 2 for a command line
#   to mend, 127 for an application that is nowhere, whose box the shell
#   itself shows. One box of each style (the about box, no icon; an error
#   box, stop icon) and the shell's box are saved as screenshots.
# - Runs started by Wine's loader with separate arguments, today's file
#   present: App.exe receives the file as its last parameter, byte for byte:
#   an ASCII name, a Korean and a Japanese one, which code page 1252 cannot
#   spell and the UTF-8 code page that the program's manifest asks for can.
# - The same program without its manifest (HIBIOPEN-WITHOUT-MANIFEST.EXE)
#   sees '?' for the Korean characters and finds nothing: the not-found box,
#   drawn without the theme that the manifest's Common Controls 6.0 bring.
# - A device name is no file: COM<digit>.LOG, present in the folder (where
#   Windows could hold no such file, and Wine finds it), gives the not-found
#   box.
# - The exit status as a command script run by cmd sees it: start /wait
#   sets ERRORLEVEL to 0 after a launch and to 1 with nothing to open, and
#   "if not errorlevel 1 echo opened" after a direct run writes "opened" for
#   a launch only.
# - A second prefix that sees no Japanese font, only Wine's own Latin ones:
#   the boxes show their English words, with the same captions but the about
#   box's, and are saved as screenshots.
#
# Usage: wine_e2e_test.sh HIBIOPEN.EXE HIBIOPEN-WITHOUT-MANIFEST.EXE RECORDER.EXE STARTER.EXE SCREENSHOT-DIR
# Needs WINEPREFIX (a prefix made by scripts/wine-run --init). Exits with 77,
# a skipped test, when Wine or the X tools are missing, or when 32-bit Wine
# cannot run here.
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
  # Skipped where Wine cannot run the programs, before an X server is
  # started for nothing; wine-run says why. (The starter, run without a
  # command line to start, ends at once.)
  reason=$("$wine_run" --timeout 300 "$4" 2>&1 >/dev/null)
  [ $? -eq 77 ] && { echo "$reason" >&2; exit 77; }
  HIBIOPEN_UNDER_XVFB=1 exec timeout -k 10 1700 \
    xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

exe=$(realpath "$1")
exe_without_manifest=$(realpath "$2")
recorder=$(realpath "$3")
starter=$(realpath "$4")
shots=$5
mkdir -p "$shots" || exit 1
# Wine reads the arguments it is given as UTF-8; the Windows code page stays
# Wine's default, which the recorder reports.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/hibiopen-wine-XXXXXX")
drive_c=$WINEPREFIX/drive_c
program_pid=
japanese_prefix=$WINEPREFIX
cleanup() {
  [ -n "$program_pid" ] && "$wine_run" --kill
  # What a row of the whole-run table made, when it was cut short.
  printf '%s' "${row_made:-}" | while IFS= read -r made; do rm -rf "$made"; done
  rm -rf "$work" "$japanese_prefix-without-japanese-fonts"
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

# Polls for up to SECONDS until no visible top-level window has the title
# TITLE. (Wine gives the windows of a later process the same X ids.)
wait_closed() { # TITLE SECONDS
  deadline=$(($(date +%s) + $2))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    [ -z "$(xdotool search --maxdepth 1 --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.5
  done
  return 1
}

# Waits for the program started in the background to end; fails when it does
# not within SECONDS or does not end with exit code STATUS.
wait_program() { # NAME SECONDS STATUS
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
  [ "$rc" -eq "$3" ] || fail "$1: exit code $rc, expected $3"
}

# Saves the screen's part that shows the window.
screenshot() { # WINDOW PNG
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}

# The program as Windows names it (drive Z: is the root of the file system),
# and the program's start: the command line begins with it in quotes.
windows_exe=Z:$(printf '%s' "$exe" | tr / '\\')
starts_with="\"$windows_exe\""

# Starts PROGRAM in the work folder in the background: with ARGUMENTS through
# Wine's loader, or, when PROGRAM is "line", the starter with the command
# line LINE, the program's quoted name followed by TAIL.
start() { # PROGRAM [ARGUMENTS... | TAIL]
  rm -f "$work/recorded.txt" "$work/codepage.txt" "$work/box.txt"
  if [ "$1" = line ]; then
    (cd "$work" && HIBIOPEN_START_LINE="$starts_with$2" exec "$wine_run" --timeout 240 "$starter") &
  else
    program=$1
    shift
    (cd "$work" && exec "$wine_run" --timeout 240 "$program" "$@") &
  fi
  program_pid=$!
}

# The captions and texts of the boxes, in UTF-8.
. "$here/../message_texts.sh"

# A message box: the window appears with its caption and closes with Enter,
# and the program then ends with exit code STATUS. Started through the starter
# (PROGRAM "line"), the box must also hold TEXT.
expect_box() { # NAME STATUS TITLE TEXT SCREENSHOT-OR-EMPTY -- PROGRAM [ARGUMENTS... | TAIL]
  name=$1
  status=$2
  title=$3
  text=$4
  shot=$5
  shift 6
  start "$@"
  if id=$(find_window "$title" 180); then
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
  wait_program "$name" 240 "$status"
  if [ "$1" = line ]; then
    printf '%s\n%s' "$title" "$text" > "$work/box.expected"
    if [ ! -f "$work/box.txt" ]; then
      fail "$name: the starter saw no box"
    elif ! cmp -s "$work/box.txt" "$work/box.expected"; then
      fail "$name: the box reads [$(cat "$work/box.txt")], expected [$(cat "$work/box.expected")]"
    fi
  fi
}

# A launch: App.exe, started through the shell, receives PARAMETERS after its
# own name, exactly, under Wine's default code page, and the program ends
# with exit code STATUS.
expect_recorded() { # NAME STATUS PARAMETERS -- PROGRAM [ARGUMENTS... | TAIL]
  name=$1
  status=$2
  expected=$3
  shift 4
  start "$@"
  wait_program "$name" 240 "$status"
  deadline=$(($(date +%s) + 60))
  while [ ! -f "$work/recorded.txt" ] && [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 0.5
  done
  if [ ! -f "$work/recorded.txt" ]; then
    fail "$name: App.exe never started"
    return
  fi
  line=$(cat "$work/recorded.txt")
  printf '%s: command line [%s]\n' "$name" "$line"
  # The program's name, quoted or not, then the parameters.
  case $line in
    \"*) parameters=${line#\"*\"} ;;
    *\ *) parameters=${line#* } ;;
    *) parameters= ;;
  esac
  parameters=${parameters# }
  [ "$parameters" = "$expected" ] ||
    fail "$name: parameters [$parameters], expected [$expected]"
  case $line in
    *App.exe*) ;;
    *) fail "$name: not started as App.exe: [$line]" ;;
  esac
  code_page=$(cat "$work/codepage.txt")
  [ "$code_page" = 1252 ] || fail "$name: the system's code page is $code_page, not 1252"
}

# A document opened: Notepad's window gets the title TITLE once it has read
# the file (it is "Untitled - Notepad" before), and closes with Alt+F4. The
# program has ended meanwhile, with exit code STATUS; wine-run waits for
# Notepad too.
expect_notepad() { # NAME STATUS TITLE -- PROGRAM [ARGUMENTS... | TAIL]
  name=$1
  status=$2
  title=$3
  shift 4
  start "$@"
  if id=$(find_window "$title" 180); then
    echo "$name: window $id titled '$title'"
    xdotool windowfocus "$id" key alt+F4
  else
    fail "$name: no top-level window titled '$title'"
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
  fi
  wait_program "$name" 240 "$status"
  [ -f "$work/recorded.txt" ] && fail "$name: App.exe was started"
}

# Today and yesterday as the selectors 345678 and 12345678 spell them.
today=$(date +%y%m%d)
yesterday=$(date -d yesterday +%y%m%d)
today_long=$(date +%Y%m%d)
cp "$recorder" "$work/App.exe"
tab=$(printf '\t')
newline='
'

# --- The whole-run table -----------------------------------------------------

# Every row of the whole-run table (tests/whole_runs.txt, whose head says how
# to read it) that HIBIOPEN.EXE can be given, on the real date: today's and
# yesterday's dates stand in the place of 21 and 20 March 1997 in the row's
# files, paths, file and parameters; C:\ is the prefix's drive_c, any other
# path is in the work folder. The starter gives the program its quoted name,
# a space and the row's tail as its command line. A message must come in its
# box, and start nothing; a run must start App.exe (the recorder) with the
# row's parameters, or, with an application that is nowhere, end in the
# shell's own box; a log opened must come up in Notepad, and App.exe opened
# must start with no parameters. The first about box, CommandLineShort box,
# NotFound box and shell's box are saved as screenshots.
table=$here/../whole_runs.txt
yesterday_long=$(date -d yesterday +%Y%m%d)

# The shell's own box for an application that is nowhere: Wine shows the
# system's text for ERROR_FILE_NOT_FOUND under the caption "Error".
shell_error_caption=Error
shell_file_not_found_text="File not found.$(printf '\r')
"

# TEXT with the real dates in the place of 21 and 20 March 1997.
on_today() { # TEXT
  printf '%s\n' "$1" |
    sed "s/19970321/$today_long/g; s/19970320/$yesterday_long/g; s/970321/$today/g; s/970320/$yesterday/g"
}

# Where a row's path is on this machine.
host_path() { # PATH
  case $1 in
    [Cc]:\\*) printf '%s/%s\n' "$drive_c" "${1#???}" ;;
    *) printf '%s/%s\n' "$work" "$1" ;;
  esac | tr '\\' /
}

# Makes the file PATH of a row, with its folders, and notes in row_made, one
# a line, what goes when the row ends: the file, and the first folder made
# for it.
make_row_file() { # PATH
  host=$(host_path "$(on_today "$1")")
  folder=${host%/*}
  if [ ! -d "$folder" ]; then
    first=$folder
    while [ ! -d "${first%/*}" ]; do first=${first%/*}; done
    row_made="$row_made$first$newline"
    mkdir -p "$folder" || fail "line $row_line: no folder $folder"
  fi
  : > "$host" || fail "line $row_line: $host cannot be made"
  row_made="$row_made$host$newline"
}

# Sets shot to the screenshot's path for the first box of KIND that is saved,
# and to nothing for any other.
take_first_shot() { # KIND
  shot=
  case " $shots_taken " in *" $1 "*) return ;; esac
  case $1 in
    About) shot=$shots/about.png ;;
    CommandLineShort) shot=$shots/error.png ;;
    NotFound) shot=$shots/not-found.png ;;
    shell) shot=$shots/missing-application.png ;;
  esac
  shots_taken="$shots_taken $1"
}

row_made=
shots_taken=
row_line=0
while IFS= read -r row <&3; do
  row_line=$((row_line + 1))
  case $row in '' | '#'*) continue ;; esac
  shown=${row%%|*}
  row=$(printf '%s\n' "$row" | sed "s/<TAB>/$tab/g")
  fields=$(printf '%s' "$row" | tr -cd '|')
  if [ ${#fields} -ne 7 ]; then
    fail "$table:$row_line: $((${#fields} + 1)) fields, not 8"
    continue
  fi
  # The paths tested (the third field) are not watched here: what the run
  # opens, or says, shows what it found.
  IFS='|' read -r row_tail row_files _ row_outcome row_file row_parameters row_status row_left_out \
    << ROW
$row
ROW
  case " $row_left_out " in *" windows "*) continue ;; esac
  name="line $row_line: $shown"
  command_line=${row_tail:+ $row_tail}
  rest=$row_files
  while [ -n "$rest" ]; do
    make_row_file "${rest%%;*}"
    case $rest in *';'*) rest=${rest#*;} ;; *) rest= ;; esac
  done
  file=$(on_today "$row_file" | tr -d '"')
  parameters=$(on_today "$row_parameters")
  case $row_outcome:$row_status in
    About:* | CommandLineShort:* | BadSelector:* | NotFound:* | SearchError:*)
      case $row_outcome in
        About) title=$about_caption text=$about_text ;;
        CommandLineShort) title=$error_caption text=$command_line_short_text ;;
        BadSelector) title=$error_caption text=$bad_selector_text ;;
        NotFound) title=$not_found_caption text=$not_found_text ;;
        SearchError) title=$error_caption text=$search_error_text ;;
      esac
      take_first_shot "$row_outcome"
      expect_box "$name" "$row_status" "$title" "$text" "$shot" -- line "$command_line"
      [ -f "$work/recorded.txt" ] && fail "$name: App.exe was started"
      ;;
    run:0)
      [ "$file" = App.exe ] || fail "$name: only App.exe records what it receives here, not $file"
      expect_recorded "$name" 0 "$parameters" -- line "$command_line"
      ;;
    run:127)
      take_first_shot shell
      expect_box "$name" 127 "$shell_error_caption" "$shell_file_not_found_text" "$shot" \
        -- line "$command_line"
      [ -f "$work/recorded.txt" ] && fail "$name: App.exe was started"
      ;;
    open:0)
      case ${file##*\\} in
        App.exe) expect_recorded "$name" 0 "$parameters" -- line "$command_line" ;;
        *.LOG | *.log | *.TXT | *.txt)
          expect_notepad "$name" 0 "${file##*\\} - Notepad" -- line "$command_line" ;;
        *) fail "$name: no program here opens $file" ;;
      esac
      ;;
    *) fail "$name: no outcome $row_outcome with status $row_status under Wine" ;;
  esac
  printf '%s' "$row_made" | while IFS= read -r made; do rm -rf "$made"; done
  row_made=
done 3< "$table"

# The start-up skips the blanks after the program's name, tabs among them:
# they leave an empty tail, and the about box. (The table's row of blanks and
# a tab, one token where the tail is given whole, is left out by windows for
# this.)
: > "$work/NI$today.LOG"
expect_box "blanks after the name, a tab among them: About" 0 "$about_caption" "$about_text" '' \
  -- line "  $tab "

# --- Names in other scripts, started by Wine's loader ---------------------------

: > "$work/NI$today.LOG"
expect_recorded ascii 0 "-x \"\" NI$today.LOG" -- "$exe" 345678 App.exe -x '' 'NI*.LOG'
: > "$work/한글$today.txt"
expect_recorded korean 0 "한글$today.txt" -- "$exe" 345678 App.exe '한글*.txt'
: > "$work/日報$today.LOG"
expect_recorded japanese 0 "日報$today.LOG" -- "$exe" 345678 App.exe '日報*.LOG'

# Without the manifest the Korean characters arrive as '?', and the file is
# not found: what the program did before it had one.
expect_box without-manifest 1 "$not_found_caption" '' "$shots/not-found-without-manifest.png" \
  -- "$exe_without_manifest" 345678 App.exe '한글*.txt'
[ -f "$work/recorded.txt" ] && fail "without-manifest: App.exe was started"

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

# --- A device name ----------------------------------------------------------

# The selector picks the units of the day (the tens on the 10th, 20th and
# 30th): a digit 1 to 9, so that today's name is a device. The file is made
# for today and, when its digit is not 0, for yesterday.
selector=8
[ "$(date +%d | cut -c2)" = 0 ] && selector=7
for day in today yesterday; do
  digit=$(date -d "$day" +%d | cut -c$((selector - 6)))
  [ "$digit" != 0 ] && : > "$work/COM$digit.LOG"
done
expect_box "COM*.LOG, selector $selector: a device, not found" 1 "$not_found_caption" \
  "$not_found_text" '' -- line " $selector App.exe COM*.LOG"
[ -f "$work/recorded.txt" ] && fail "device name: App.exe was started"

# --- The exit status as a command script sees it --------------------------------

# A script run by Wine's cmd, with today's log present and no NONE*.LOG:
# start /wait waits for the program and sets ERRORLEVEL to its exit code;
# run directly from a script, the program is waited for too, and "opened" is
# written for a file opened only. Each %ERRORLEVEL% is read on a line of its
# own: Windows' cmd replaces it when it reads the line, so
# "start /wait ... & echo %ERRORLEVEL%" would show the status from before.
# The test is "if not errorlevel 1", the exit code 0 that "&&" asks for on
# Windows: Wine 8's cmd runs what follows "&&" or "||" whatever the status.
printf '%s\r\n' '@echo off' \
  "start /wait \"\" $starts_with 345678 App.exe NI*.LOG" \
  'echo status after a file opened: %ERRORLEVEL%' \
  "start /wait \"\" $starts_with 345678 App.exe NONE*.LOG" \
  'echo status after nothing to open: %ERRORLEVEL%' \
  "$starts_with 345678 App.exe NI*.LOG" \
  'if not errorlevel 1 echo opened' \
  "$starts_with 345678 App.exe NONE*.LOG" \
  'if not errorlevel 1 echo opened' \
  > "$work/statuses.cmd"
printf '%s\n' 'status after a file opened: 0' 'status after nothing to open: 1' opened \
  > "$work/statuses.expected"
rm -f "$work/recorded.txt"
(cd "$work" && exec "$wine_run" --timeout 400 cmd /c statuses.cmd > "$work/statuses.out") &
program_pid=$!
# The two not-found boxes, one after the other.
for box in first second; do
  if id=$(find_window "$not_found_caption" 180); then
    echo "command script: $box not-found box, window $id"
    sleep 2
    xdotool windowfocus "$id" key Return
    wait_closed "$not_found_caption" 60 || fail "command script: the $box box stays open"
  else
    fail "command script: no $box not-found box"
  fi
done
# cmd ends with the last ERRORLEVEL, that of the last run: nothing to open.
wait_program "command script" 400 1
tr -d '\r' < "$work/statuses.out" > "$work/statuses.txt"
echo "command script wrote:"
sed 's/^/  /' "$work/statuses.txt"
cmp -s "$work/statuses.txt" "$work/statuses.expected" ||
  fail "command script: wrote [$(cat "$work/statuses.txt")], expected [$(cat "$work/statuses.expected")]"
case $(cat "$work/recorded.txt" 2>/dev/null) in
  *" NI$today.LOG") ;;
  *) fail "command script: App.exe did not receive NI$today.LOG" ;;
esac

# --- No Japanese font ---------------------------------------------------------

# A prefix whose fontconfig, through which Wine finds its fonts, knows only
# Wine's own (package fonts-wine): Tahoma and its companions, as on a Western
# Windows, and no font of the Japanese character set. There the boxes of the
# Japanese texts are rows of empty squares; the program shows the English
# words instead.
wine_fonts=
for folder in /usr/share/wine/fonts /usr/local/share/wine/fonts /opt/wine/share/wine/fonts; do
  [ -f "$folder/tahoma.ttf" ] && wine_fonts=$folder && break
done
[ -n "$wine_fonts" ] || fail "no folder with Wine's own fonts (package fonts-wine)"
printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">' \
  "<fontconfig><dir>$wine_fonts</dir><cachedir>$work/fontconfig</cachedir></fontconfig>" \
  > "$work/wine-fonts-only.conf"
export FONTCONFIG_FILE="$work/wine-fonts-only.conf"
export WINEPREFIX="$japanese_prefix-without-japanese-fonts"
if [ -n "$wine_fonts" ] && "$wine_run" --init >/dev/null; then
  expect_box "no Japanese font: About" 0 "$english_about_caption" "$english_about_text" \
    "$shots/about-english.png" -- line ''
  expect_box "no Japanese font: CommandLineShort" 2 "$error_caption" \
    "$english_command_line_short_text" "$shots/error-english.png" -- line ' 345678'
  expect_box "no Japanese font: BadSelector" 2 "$error_caption" "$english_bad_selector_text" '' \
    -- line ' 9 App.exe NI*.LOG'
  expect_box "no Japanese font: NotFound" 1 "$not_found_caption" "$english_not_found_text" \
    "$shots/not-found-english.png" -- line ' 345678 App.exe NONE*.LOG'
else
  fail "no prefix without Japanese fonts"
fi
"$wine_run" --kill
rm -rf "$WINEPREFIX"
export WINEPREFIX="$japanese_prefix"
unset FONTCONFIG_FILE

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
