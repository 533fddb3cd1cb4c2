#!/bin/bash
# End-to-end runs of the built hibiopen: every row of the whole-run table
# (tests/whole_runs.txt) on 21 March 1997 with its exit status, run and
# asked with --print, what --print is for, the calendar, and the launch rules:
# what is opened or started, the arguments as typed, the traces of a pattern
# that the shell expanded, a launch that fails, and the status at a
# terminal. The clock, the stub programs
# and the checks come from e2e_lib.sh.
#
# Usage: run_e2e_test.sh PATH/TO/hibiopen
# HIBIOPEN_VERSION and HIBIOPEN_SHORT_VERSION: the project's version, which
# ctest sets from CMakeLists.txt.
set -u
: "${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}"
source "$(dirname "$0")/e2e_lib.sh" "$1"
make_stub zenity kdialog xmessage

# --- Whole runs on 21 March 1997 at 10:00 UTC -------------------------------

# The whole-run table (its head says how to read it), which core_tests and
# the Wine test read too. Each row that the Linux program can be given runs
# with the tokens of its tail as arguments, on a desktop (DISPLAY set), so
# that its message is a box; then again as hibiopen --print, which prints the
# file that the run opens, or says the message on standard error, never in a
# box.
table=$(dirname "$0")/../whole_runs.txt

# The tokens of a command tail, into the array tokens, as the run splits it:
# spaces separate; double quotes group, and stay in the token.
split_tail() { # TAIL
  local tail=$1 token='' inside='' quoted='' i c
  tokens=()
  for ((i = 0; i < ${#tail}; i++)); do
    c=${tail:i:1}
    if [ -n "$quoted" ]; then
      token+=$c
      [ "$c" = '"' ] && quoted=
    elif [ "$c" = '"' ]; then
      token+=$c inside=1 quoted=1
    elif [ "$c" = ' ' ]; then
      [ -n "$inside" ] && tokens+=("$token")
      token='' inside=''
    else
      token+=$c inside=1
    fi
  done
  [ -n "$inside" ] && tokens+=("$token")
}

# What a row expects of a run: the paths tested, and the box, the program
# started with its arguments, or the failure to start it. The program
# receives the application and the extra arguments as typed, then the path
# handed on: the file opened, or the one tested last, or, where nothing was
# tested, the pattern, less the quotes of a quoted one; with "./" before a
# relative path that was tested, and before an untested one only where it
# starts with a '-'.
want_row() {
  want_tested=("${row_tested[@]}")
  case $row_outcome in
    open | run) ;;
    *)
      want_box "$row_outcome"
      want_rc=$row_status
      return
      ;;
  esac
  local path extras=()
  if [ "$row_outcome" = open ]; then
    path=$row_file
  elif [ ${#row_tested[@]} -gt 0 ]; then
    path=${row_tested[-1]}
  else
    path=${tokens[-1]}
  fi
  [ "${path:0:1}" = '"' ] && path=${path:1:${#path}-2}
  if [ ${#row_tested[@]} -gt 0 ]; then
    case $path in /* | ./* | ../*) ;; *) path=./$path ;; esac
  elif [ "${path:0:1}" = - ]; then
    path=./$path
  fi
  row_path=$path
  [ "$row_outcome" = run ] && extras=("${tokens[@]:2:${#tokens[@]}-3}")
  if [ "$row_outcome:$row_status" = open:0 ]; then
    want_run xdg-open "$path"
  elif [ "$row_outcome:$row_status" = run:0 ]; then
    want_run "$row_file" "${extras[@]}" "$path"
  elif [ "$row_outcome:$row_status" = run:127 ]; then
    want_started=(zenity)
    want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen
      "--text=hibiopen: $row_file: no such program or file")
    want_stderr="hibiopen: $row_file: no such program or file"$'\n'
    want_rc=127
  else
    fail "no Linux outcome for $row_outcome with status $row_status"
  fi
}

# What it expects of hibiopen --print: the same paths tested, and the path
# printed, or the message on standard error; with fewer than two arguments,
# the usage of --print.
want_print() {
  if [ ${#tokens[@]} -lt 2 ]; then
    want_stderr_glob="Usage: hibiopen --print \\[--days N\\] SELECTOR \\[APPLICATION \\[ARGUMENT...\\]\\]"$'\n''*'
    want_rc=2
    return
  fi
  want_tested=("${row_tested[@]}")
  case $row_outcome in
    open | run) want_stdout=$row_path$'\n' ;;
    *)
      want_message "$row_outcome"
      want_rc=$row_status
      ;;
  esac
}

mapfile -t rows < "$table" || fail "the whole-run table $table cannot be read"
for ((line = 1; line <= ${#rows[@]}; line++)); do
  row=${rows[line - 1]}
  [ -z "$row" ] || [ "${row:0:1}" = '#' ] && continue
  shown=${row%%|*}
  row=${row//<TAB>/$'\t'}
  case_name="$table:$line"
  fields=${row//[^|]/}
  [ ${#fields} = 7 ] || { fail "$((${#fields} + 1)) fields, not 8"; continue; }
  # The parameter text is the Windows shell's; the arguments that a program
  # receives here are made of the tokens.
  IFS='|' read -r row_tail row_files row_tested row_outcome row_file _ row_status row_left_out \
    <<< "$row"
  [[ " $row_left_out " == *" linux "* ]] && continue
  case $row_outcome in
    open | run) ;;
    *) [ -n "${status_of[$row_outcome]+set}" ] || { fail "no such outcome [$row_outcome]"; continue; } ;;
  esac
  IFS=';' read -r -a row_files <<< "$row_files"
  IFS=';' read -r -a row_tested <<< "$row_tested"
  split_tail "$row_tail"
  # The application and the extra arguments reach a program without their
  # double quotes: with one, the program refuses the command line.
  for token in "${tokens[@]:1:${#tokens[@]}-2}"; do
    [[ "$token" == *'"'* ]] && fail "[$token] holds a double quote: the row must be left out by linux"
  done

  fresh_dir
  for file in "${row_files[@]}"; do
    [[ "$file" == */* ]] && mkdir -p -- "${file%/*}"
    touch -- "$file"
  done
  made_stub=
  if [ "$row_outcome:$row_status" = run:0 ] && [ ! -e "$stubs/$row_file" ]; then
    make_stub "$row_file"
    made_stub=$stubs/$row_file
  fi
  want_row
  run_case "line $line: hibiopen $shown" DISPLAY=:99 -- "${tokens[@]}"
  # The shell's quotes give the program the same tail: an argument with a
  # space, empty, or led by a blank goes into the line in double quotes.
  for ((i = 0; i < ${#tokens[@]}; i++)); do
    token=${tokens[i]}
    [[ "$token" == '"'*'"' ]] || continue
    inner=${token:1:${#token}-2}
    [[ "$inner" != *'"'* ]] || continue
    [[ -z "$inner" || "$inner" == *' '* || "${inner:0:1}" < '!' ]] || continue
    argv=("${tokens[@]}")
    argv[i]=$inner
    want_row
    run_case "line $line: hibiopen $shown, argument $((i + 1)) in the shell's quotes" \
      DISPLAY=:99 -- "${argv[@]}"
  done
  want_print
  run_case "line $line: hibiopen --print $shown" DISPLAY=:99 -- --print "${tokens[@]}"
  [ -n "$made_stub" ] && rm -f "$made_stub"
done
case_name=

# --- hibiopen --print --------------------------------------------------------

# Every row of the whole-run table runs as --print above: today's file,
# yesterday's alone, neither, a bad selector, an application named, and too
# few arguments. Here, what the path is printed for: a command whose file is
# not its last argument, given it through $(...), from a folder whose name
# holds a space.
fresh_dir; mkdir 'My Logs' backup
printf 'yesterday\n' > 'My Logs/NI970320.LOG'
case_name="--print: cp \"\$(hibiopen --print ...)\" backup/"
on_21_march sh -c 'cp -- "$("$1" --print 345678 "My Logs/NI*.LOG")" backup/' sh "$bin" ||
  fail "exit code $?"
[ "$(cat backup/NI970320.LOG 2> /dev/null)" = yesterday ] ||
  fail "backup/ holds [$(ls backup)], expected yesterday's log"
case_name="--print: cat \"\$(hibiopen --print APPLICATION ...)\""
printf 'today\n' > 'My Logs/NI970321.LOG'
got=$(on_21_march sh -c 'cat -- "$("$1" --print 345678 less -N "My Logs/NI*.LOG")"' sh "$bin")
[ "$got" = today ] || fail "cat gave [$got], expected today's log"
# Nothing to open: the substitution fails with the run's status, and a
# script that checks it copies nothing.
case_name="--print: nothing to open stops a script"
got=$(on_21_march sh -c 'path=$("$1" --print 345678 "My Logs/NONE*.LOG") || exit; cp -- "$path" backup/' \
  sh "$bin" 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
[ "$got" = "${message[NotFound]%$'\n'}" ] || fail "said [$got], expected the NotFound message"

# A command line to mend is said on standard error only, as a run says it
# without a desktop: never in a box, even on one.
fresh_dir; touch NI970320.LOG NI970321.LOG
want_refusal app "'\"/opt/My App/App.exe\"'" removed "'/opt/My App/App.exe'"
run_case "--print: an application in double quotes is refused on standard error" \
  DISPLAY=:99 -- --print 345678 '"/opt/My App/App.exe"' 'NI*.LOG'
want_tested=(NI970321.LOG NI970320.LOG); want_rc=2
want_stderr="$(printf '%s\n' \
  'hibiopen: the shell has expanded the pattern into file names, so nothing was opened.' \
  'Quote the pattern, so that its * reaches hibiopen:' \
  "  $bin --print 345678 'NI*.LOG'")"$'\n'
run_case "--print: an expanded pattern is said on standard error" \
  DISPLAY=:99 -- --print 345678 NI970320.LOG NI970321.LOG

# A path that cannot be written is no path printed.
case_name="--print with nowhere to write"
on_21_march "$bin" --print 345678 'NI*.LOG' > /dev/full 2> "$work/err"
rc=$?
[ "$rc" = 1 ] || fail "to /dev/full: exit code $rc, expected 1"
[ "$(cat "$work/err")" = "hibiopen: write error: No space left on device" ] ||
  fail "to /dev/full: standard error [$(cat "$work/err")]"

# --- The calendar: yesterday is the day before today -----------------------

# Each row: the clock and its time zone, --days (empty: none), the selector,
# and the names tested in order, of which the last exists: yesterday is the
# calendar day before today, and each day of a look back the calendar day
# before the last, across months, years, leap days and daylight saving time
# (Berlin springs forward on 29 March 2026 and falls back on 25 October).
# The same command with --print prints that file instead.
while IFS='|' read -r date tz days selector tested; do
  read -r -a names <<< "$tested"
  options=()
  [ -n "$days" ] && options=(--days "$days")
  fresh_dir; mkdir -p "$(dirname "${names[-1]}.LOG")"; touch "${names[-1]}.LOG"
  want_tested=("${names[@]/%/.LOG}"); want_run App.exe "./${names[-1]}.LOG"
  run_case "$date $tz ${options[*]} $selector: ${names[-1]}" FAKETIME="@$date" TZ="$tz" -- \
    "${options[@]}" "$selector" App.exe '*.LOG'
  want_tested=("${names[@]/%/.LOG}"); want_stdout="./${names[-1]}.LOG"$'\n'
  run_case "--print ${options[*]} $selector on $date $tz" FAKETIME="@$date" TZ="$tz" -- \
    --print "${options[@]}" "$selector" '*.LOG'
done << 'ROWS'
2026-03-30 00:30:00|Europe/Berlin||12345678|20260330 20260329
2026-10-25 23:30:00|Europe/Berlin||12345678|20261025 20261024
1997-03-01 10:00:00|UTC||12345678|19970301 19970228
2000-01-01 10:00:00|UTC||12345678|20000101 19991231
2000-03-01 10:00:00|UTC||12345678|20000301 20000229
2040-01-01 00:00:10|UTC||12345678|20400101 20391231
2100-03-01 12:00:00|Asia/Tokyo||12345678|21000301 21000228
2026-12-14 09:00:00|UTC|4|345678|261214 261213 261212 261211
2027-01-02 10:00:00|UTC|4|12345678|20270102 20270101 20261231 20261230
2026-03-02 10:00:00|UTC|3|1234-56-78|2026-03-02 2026-03-01 2026-02-28
2024-03-02 10:00:00|UTC|3|1234-56-78|2024-03-02 2024-03-01 2024-02-29
2026-03-30 00:30:00|Europe/Berlin|3|12345678|20260330 20260329 20260328
2026-03-30 23:30:00|Europe/Berlin|3|12345678|20260330 20260329 20260328
2026-10-26 00:30:00|Europe/Berlin|3|12345678|20261026 20261025 20261024
2027-01-01 10:00:00|UTC|2|1234/56/78|2027/01/01 2026/12/31
2026-12-13 10:00:00|UTC|1|12345678|20261213
2026-12-13 10:00:00|UTC|366|1234-56-78|2026-12-13
ROWS

# --- Dated names as people write them -------------------------------------

# In a selector the separators - _ . / stand for themselves in the date key,
# after a first digit; a slash makes folders of the path. A separator first,
# or a selector of separators alone, is a bad selector. On 21 March 1997:
# selector, pattern, the file of the day, as the run hands it on.
while IFS='|' read -r selector pattern file; do
  fresh_dir
  if [ -z "$file" ]; then
    want_message BadSelector
    run_case "selector [$selector]: a bad selector" -- "$selector" App.exe "$pattern"
    want_message BadSelector
    run_case "--print, selector [$selector]: a bad selector" -- --print "$selector" "$pattern"
    continue
  fi
  mkdir -p "$(dirname "$file")"; touch "$file"
  want_tested=("$file"); want_run App.exe "./$file"
  run_case "selector [$selector] gives $file" -- "$selector" App.exe "$pattern"
  want_tested=("$file"); want_stdout="./$file"$'\n'
  run_case "--print, selector [$selector] gives $file" -- --print "$selector" "$pattern"
done << 'ROWS'
1234-56-78|notes/*.md|notes/1997-03-21.md
1234_56_78|*.txt|1997_03_21.txt
1234.56.78|app.log.*|app.log.1997.03.21
1234/56/78|logs/*.log|logs/1997/03/21.log
78--56|x*|x21--03
5678.|*txt|0321.txt
-1234|*|
/78|*|
--|*|
-|*|
ROWS

# --days takes a number from 1 to 366: anything else is a command line to
# mend, said in a box and on standard error for a run, on standard error
# alone for --print and --launcher, and nothing is looked at.
bad_days="hibiopen: --days takes a number of days from 1 to 366, today included."
fresh_dir; touch NI970321.LOG
for days in 0 367 x -1 ''; do
  want_rc=2; want_stderr="$bad_days"$'\n'; want_started=(zenity)
  want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=$bad_days")
  run_case "--days [$days]: refused in a box" DISPLAY=:99 -- --days "$days" 345678 'NI*.LOG'
  want_rc=2; want_stderr="$bad_days"$'\n'
  run_case "--print --days [$days]: refused" DISPLAY=:99 -- --print --days "$days" 345678 'NI*.LOG'
  want_rc=2; want_stderr="$bad_days"$'\n'
  run_case "--launcher --days [$days]: refused" DISPLAY=:99 -- \
    --launcher Log --days "$days" 345678 'NI*.LOG'
done

# With --days, NotFound says how many days were looked at, in a box and on
# standard error; without it, the program's own texts.
fresh_dir
for days in 1 4; do
  words="No file with a date of the last $days days, today included, was found."
  [ "$days" = 1 ] && words="No file with today's date was found."
  want_tested=(NI970321.LOG)
  [ "$days" = 4 ] && want_tested+=(NI970320.LOG NI970319.LOG NI970318.LOG)
  want_started=(zenity); want_rc=1
  want_argv=(zenity --info --no-markup --no-wrap "--title=HIBIOPEN File Not Found." "--text=$words")
  want_stderr="HIBIOPEN File Not Found."$'\n'"$words"$'\n'
  run_case "--days $days: NotFound says the days" DISPLAY=:99 -- \
    --days "$days" 345678 App.exe 'NI*.LOG'
  want_tested=(NI970321.LOG)
  [ "$days" = 4 ] && want_tested+=(NI970320.LOG NI970319.LOG NI970318.LOG)
  want_rc=1; want_stderr="HIBIOPEN File Not Found."$'\n'"$words"$'\n'
  run_case "--print --days $days: NotFound says the days" DISPLAY=:99 -- \
    --print --days "$days" 345678 'NI*.LOG'
done

# A pattern that the shell expanded is told by the key of any day looked at,
# separators and all: on a Friday with the notes of the Tuesday before, three
# days back, and a stray.
fresh_dir; mkdir notes; touch notes/1997-03-18.md notes/todo.md
want_tested=(notes/todo.md notes/1997-03-18.md); want_rc=2
want_stderr="hibiopen: the shell has expanded the pattern into file names, so nothing was opened.
Quote the pattern, so that its * reaches hibiopen:
  $bin --days 4 1234-56-78 mousepad 'notes/*.md'"$'\n'
run_case "an expanded pattern of dated notes, four days back" -- \
  --days 4 1234-56-78 mousepad notes/1997-03-18.md notes/todo.md

# --- Files past 4 GiB ----------------------------------------------------------

# A sparse file of 5 GiB is found like any other: lstat must report its size
# (a 32-bit build without 64-bit file offsets fails it with EOVERFLOW).
fresh_dir
if truncate -s 5G NI970321.LOG 2> /dev/null && [ "$(stat -c %s NI970321.LOG)" = 5368709120 ]; then
  want_tested=(NI970321.LOG); want_run App.exe ./NI970321.LOG
  run_case "a 5 GiB file of today's date is found" -- 345678 App.exe 'NI*.LOG'
else
  fail "no sparse file of 5 GiB could be made in $work"
fi

# --- Launching ---------------------------------------------------------------

fresh_dir
name="NI970321;touch pwned1;\$(touch pwned2)\`touch pwned3\`'&touch pwned4&|x"
touch "$name"
want_tested=("$name"); want_run App.exe "./$name"
run_case "shell metacharacters in a file name are data" -- \
  345678 App.exe "NI*;touch pwned1;\$(touch pwned2)\`touch pwned3\`'&touch pwned4&|x"
compgen -G "pwned*" > /dev/null && fail "a metacharacter ran a command"

fresh_dir; touch NI970321.LOG notes.txt
want_tested=(NI970321.LOG); want_run xdg-open ./notes.txt
run_case "a document named as the application is opened" -- 345678 notes.txt -x 'NI*.LOG'

want_tested=(NI970321.LOG); want_report "nosuch.exe: no such program or file"
run_case "a missing application is reported" -- 345678 nosuch.exe 'NI*.LOG'

want_tested=(NI970321.LOG); want_report "xdg-open not found: opening a file needs xdg-open (package xdg-utils)"
run_case "no opener on PATH is reported" PATH="$work/nothing" -- 345678 'NI*.LOG'

fresh_dir; touch -- -NI970321.LOG
want_tested=(-NI970321.LOG); want_run xdg-open ./-NI970321.LOG
run_case "a name that looks like an option reaches the opener as a path" -- 345678 '-NI*.LOG'

fresh_dir
want_run App.exe -x NOTES.TXT
run_case "a pattern without a star is opened untested" -- 9 App.exe -x NOTES.TXT

# --- Linux's own options ------------------------------------------------------

# --help and --version, alone, answer on standard output; with anything else,
# or in any other spelling, they are tokens like any other.
fresh_dir
want_stdout_glob="Usage: hibiopen \\[--days N\\] SELECTOR \\[APPLICATION \\[ARGUMENT...\\]\\] 'PATTERN'"$'\n'"*"
want_stdout_glob+="  hibiopen 345678 'NI*.LOG' *"
run_case "--help prints the usage with the pattern quoted" -- --help
want_stdout="hibiopen $HIBIOPEN_VERSION"$'\n'
run_case "--version prints the version" -- --version
for option in -h --HELP -V --version=1 --; do
  want_message CommandLineShort
  run_case "[$option] alone is one token: CommandLineShort" -- "$option"
done
want_run xdg-open NI.LOG
run_case "--help with a pattern is a selector: the untested pattern is opened" -- --help NI.LOG

# --- Opening exactly what was tested, starting only what was named ------------

# Relative names reach the opener with "./" in front: xdg-open takes any name
# that starts with letters and a colon for an address.
fresh_dir; touch 'C:\LOG\19970321.TXT' 'backup:970321.log'
while IFS='|' read -r selector pattern file; do
  want_tested=("$file"); want_run xdg-open "./$file"
  run_case "[$pattern] reaches the opener as a path, not an address" -- "$selector" "$pattern"
done << 'ROWS'
12345678|C:\LOG\*.TXT|C:\LOG\19970321.TXT
345678|backup:*.log|backup:970321.log
ROWS

# What is launched is what was tested: a quote stays in a folder's name, and
# an unclosed quote costs the last byte in both.
fresh_dir; mkdir 'x"y' xy 'My Logs'; touch 'x"y/NI970321.LOG' xy/NI970321.LOG 'My Logs/NI970321.LO'
want_tested=('x"y/NI970321.LOG'); want_run xdg-open './x"y/NI970321.LOG'
run_case "a quote inside a folder's name: that folder's file is opened" -- 345678 'x"y/NI*.LOG'
want_tested=('x"y/NI970321.LOG'); want_run App.exe -q './x"y/NI970321.LOG'
run_case "a quote inside a folder's name: that folder's file is run" -- 345678 App.exe -q 'x"y/NI*.LOG'
want_tested=('My Logs/NI970321.LO'); want_run xdg-open './My Logs/NI970321.LO'
run_case "an unclosed quote: the file found is the file opened" -- 345678 '"My Logs/NI*.LOG'

# Programs that nobody named never come from the current folder (the folder
# of the logs), whatever PATH holds; a program the user names is looked up
# as a shell would.
fresh_dir; touch NI970321.LOG
for planted in xdg-open open zenity kdialog xmessage; do
  printf '#!/bin/sh\ntouch "%s/planted-%s-ran"\n' "$work" "$planted" > "$planted"
  chmod 755 "$planted"
done
for path in "$work/nothing:" ":$work/nothing" "$work/nothing::/nonexistent" "."; do
  want_tested=(NI970321.LOG)
  want_report "xdg-open not found: opening a file needs xdg-open (package xdg-utils)"
  run_case "PATH [$path]: planted programs in the current folder do not run" \
    DISPLAY=:99 PATH="$path" -- 345678 'NI*.LOG'
done
compgen -G "$work/planted-*" > /dev/null && fail "a planted program ran: $(ls "$work"/planted-*)"
ln -s "$work/recorder" viewer
want_tested=(NI970321.LOG); want_run viewer ./NI970321.LOG
run_case "PATH [$stubs:.]: a program the user names is looked up as a shell would" \
  PATH="$stubs:." -- 345678 viewer 'NI*.LOG'

# open is the opener of macOS, but openvt on Linux: never tried there.
mkdir -p "$work/only-open" && ln -sf "$work/recorder" "$work/only-open/open"
want_tested=(NI970321.LOG)
want_report "xdg-open not found: opening a file needs xdg-open (package xdg-utils)"
run_case "no xdg-open, an open on PATH: open is not run" PATH="$work/only-open" -- 345678 'NI*.LOG'

# A pattern that the shell expanded before hibiopen started: nothing opens
# or runs, the exit status is 2, and the user learns what to type instead (the
# command as typed, the pattern rebuilt and quoted), in a box and on standard
# error. The trace is the names at the end of the command line that exist
# and share the text around today's or yesterday's key in one of them, stray
# names first or last among them; or two existing names of one shape (as
# long, differing in digits only), wherever they stand. Only names whose text
# makes a trace are looked up, the last first.
expanded="hibiopen: the shell has expanded the pattern into file names, so nothing was opened.
Quote the pattern, so that its * reaches hibiopen:
  $bin"
fresh_dir; mkdir logs one
touch NI970319.LOG NI970320.LOG NI970321.LOG 日報0320.LOG 日報0321.LOG
# Logs that are programs, as vfat, cifs and NTFS mounts show them with
# execute bits: the logs of two days, stray names that sort after and before
# them, and in one/ today's log alone beside two strays. None may run.
for name in logs/NI970320 logs/NI970321 logs/NIbak logs/NI.old one/NI970321 one/NIbak one/NI-old; do
  printf '#!/bin/sh\n: > "%s/log-ran"\n' "$work" > "$name.LOG"
  chmod 755 "$name.LOG"
done
while IFS='|' read -r arguments tested command; do
  read -r -a args <<< "$arguments"
  read -r -a want_tested <<< "$tested"
  want_stderr="$expanded $command"$'\n'; want_rc=2
  run_case "expanded: hibiopen $arguments" -- "${args[@]}"
done << 'ROWS'
345678 NI970319.LOG NI970320.LOG NI970321.LOG|NI970321.LOG NI970320.LOG NI970319.LOG|345678 'NI*.LOG'
345678 App.exe NI970320.LOG NI970321.LOG|NI970321.LOG NI970320.LOG|345678 App.exe 'NI*.LOG'
345678 App.exe -x NI970320.LOG NI970321.LOG|NI970321.LOG NI970320.LOG|345678 App.exe -x 'NI*.LOG'
345678 logs/NI970320.LOG logs/NI970321.LOG logs/NIbak.LOG|logs/NIbak.LOG logs/NI970321.LOG logs/NI970320.LOG|345678 'logs/NI*.LOG'
345678 viewer logs/NI970320.LOG logs/NI970321.LOG logs/NIbak.LOG|logs/NIbak.LOG logs/NI970321.LOG logs/NI970320.LOG|345678 viewer 'logs/NI*.LOG'
345678 logs/NI.old.LOG logs/NI970320.LOG logs/NI970321.LOG|logs/NI970321.LOG logs/NI970320.LOG logs/NI.old.LOG|345678 'logs/NI*.LOG'
345678 one/NI970321.LOG one/NIbak.LOG|one/NIbak.LOG one/NI970321.LOG|345678 'one/NI*.LOG'
345678 one/NI-old.LOG one/NI970321.LOG one/NIbak.LOG|one/NIbak.LOG one/NI970321.LOG one/NI-old.LOG|345678 'one/NI*.LOG'
345678 viewer one/NI-old.LOG one/NI970321.LOG|one/NI970321.LOG one/NI-old.LOG|345678 viewer 'one/NI*.LOG'
5678 less -N 日報0320.LOG 日報0321.LOG|日報0321.LOG 日報0320.LOG|5678 less -N '日報*.LOG'
ROWS
# In the folder of the logs, an empty element of PATH is the current folder
# to a shell: today's log, a program there, is still not run.
cd one || exit 1
for path in ":$stubs" "$stubs::"; do
  want_tested=(NIbak.LOG NI970321.LOG); want_rc=2
  want_stderr="$expanded 345678 'NI*.LOG'"$'\n'
  run_case "expanded in the folder of the logs, PATH [$path]" PATH="$path" -- \
    345678 NI970321.LOG NIbak.LOG
done
cd .. || exit 1
[ -e "$work/log-ran" ] && fail "a log ran as a program"
# On a desktop, the same words in a box too.
want_tested=(NI970321.LOG NI970320.LOG); want_started=(zenity)
want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=$expanded 345678 'NI*.LOG'")
want_stderr="$expanded 345678 'NI*.LOG'"$'\n'; want_rc=2
run_case "an expanded pattern on a desktop" DISPLAY=:99 -- 345678 NI970320.LOG NI970321.LOG
# Where the selector places the date nowhere in the names, no pattern is made
# up: the user is told to quote it.
want_tested=(NI970320.LOG NI970321.LOG); want_rc=2
want_stderr="hibiopen: the shell has expanded the pattern into file names, so nothing was opened.
Type the command again with the pattern in single quotes, so that its * reaches hibiopen."$'\n'
run_case "an expanded pattern whose date cannot be placed" -- 3456789 NI970320.LOG NI970321.LOG
# No trace of an expansion: one name alone cannot be told from a name typed
# on purpose (only yesterday's log there, NI*.LOG became NI970320.LOG), nor
# a name that does not share the text around the date, nor names of other
# shapes; a document in the application's place is opened, as Windows opens
# it, whatever follows it.
rm NI970319.LOG NI970321.LOG
touch notes.txt
want_run xdg-open NI970320.LOG
run_case "a pattern expanded into one name is opened as named" -- 345678 NI970320.LOG
want_run App.exe NI970320.LOG
run_case "a pattern expanded into one name is run as named" -- 345678 App.exe NI970320.LOG
want_run xdg-open ./notes.txt
run_case "a document before an address: the document is opened" -- \
  345678 notes.txt https://example.org/
want_run xdg-open ./notes.txt
run_case "a document before yesterday's log: the document is opened" -- \
  345678 notes.txt NI970320.LOG

# --- Arguments as typed ----------------------------------------------------------

# The tokens are the arguments as typed, or nothing starts: a double quote
# that the Windows rule would eat, or that would split or join arguments, is
# refused, naming the argument, in a box and on standard error.
fresh_dir; touch NI970321.LOG
want_refusal 4 "'say \"hi\"'" split
run_case "an argument that the split would cut in two is refused" \
  -- 345678 App.exe -e 'say "hi"' 'NI*.LOG'
want_refusal 4 "'\"a'" join
run_case "arguments that the split would join are refused" \
  -- 345678 App.exe -e '"a' -e 'b"' 'NI*.LOG'
want_refusal 3 "'-F\"'" join
run_case "awk's -F'\"' is refused, not left to a wrong 'file not found'" \
  -- 345678 App.exe -F'"' '{print $2}' 'NI*.LOG'
want_refusal app "'\"/opt/My App/App.exe\"'" removed "'/opt/My App/App.exe'"
run_case "an application in double quotes: refused, with the way to write it" \
  -- 345678 '"/opt/My App/App.exe"' 'NI*.LOG'
want_refusal 3 "'My Logs\"/NI*.LOG'" split
want_started=(zenity)
want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=${want_stderr%$'\n'}")
run_case "a pattern cut by its quote: refused in a box too" \
  DISPLAY=:99 -- 345678 App.exe 'My Logs"/NI*.LOG'
# The first argument is read from the very tail the run reads, after the
# bytes that the start-up skips: an argument that starts with a tab stays
# whole, a bad selector (or, alone, a command line too short), never dropped
# so that the next argument takes its place.
want_message BadSelector
run_case "a tab before the selector: a bad selector, nothing started" -- \
  $'\t' 345678 App.exe 'NI*.LOG'
want_message CommandLineShort
run_case "a tab alone: one argument, CommandLineShort" -- $'\t'
want_refusal 1 "'"$'\r'"\"345678\"'" split
run_case "a control byte before a quoted selector: refused, naming it" -- \
  $'\r"345678"' App.exe 'NI*.LOG'
# What keeps working: spaces, tabs, empty arguments, backslashes, and a
# pattern in its own double quotes.
want_tested=(NI970321.LOG)
want_run App.exe -e 'say hi' '' $'a\tb' 'C:\x\n' ./NI970321.LOG
run_case "spaces, tabs, empty arguments, backslashes and a quoted pattern reach the program" \
  -- 345678 App.exe -e 'say hi' '' $'a\tb' 'C:\x\n' '"NI*.LOG"'

# A launch that fails is shown, as the Windows shell shows its own error.
fresh_dir; touch NI970321.LOG
printf '#!/nonexistent/interpreter\n' > broken; chmod 755 broken
mkdir -p "$work/only-zenity" && ln -sf "$work/recorder" "$work/only-zenity/zenity"
while IFS='|' read -r application status words; do
  # qemu-user runs the vfork of posix_spawn as a plain fork, so the child's
  # failed exec never reaches the parent: the emulator loses the error, not
  # hibiopen, whose native build reports it here.
  if [ -n "$emulated" ] && [ "$application" = ./broken ]; then
    skip "[$application]: the failed launch is shown in a box" \
      "under an emulator a failed exec after posix_spawn is not reported back (qemu-user runs vfork as fork)"
    continue
  fi
  want_tested=(NI970321.LOG); want_started=(zenity); want_rc=$status
  want_argv=(zenity --error --no-markup --no-wrap --title=hibiopen "--text=hibiopen: $words")
  want_stderr="hibiopen: $words"$'\n'
  run_case "[$application]: the failed launch is shown in a box" \
    DISPLAY=:99 PATH="$work/only-zenity" -- 345678 $application 'NI*.LOG'
done << 'ROWS'
mousepadd|127|mousepadd: no such program or file
./broken|126|./broken: its interpreter /nonexistent/interpreter was not found
|127|xdg-open not found: opening a file needs xdg-open (package xdg-utils)
ROWS
# --- At a terminal -------------------------------------------------------------

# At a terminal hibiopen waits for the program it starts, as if it had been
# typed there, and ends with its status: hibiopen ... && echo opened says
# "opened" only when the program succeeded. script(1) gives the run a
# terminal; the logs are named after the real date, as no faked clock is
# needed.
if command -v script > /dev/null; then
  case_name="at a terminal"
  fresh_dir; touch "NI$(date +%y%m%d).LOG"
  printf '#!/bin/sh\nexit 3\n' > three; printf '#!/bin/sh\nkill -TERM $$\n' > killed
  chmod 755 three killed
  while IFS='|' read -r application status; do
    # script -e ends with the status of the command it ran, hibiopen's.
    env -u DISPLAY -u WAYLAND_DISPLAY \
      script -qec "$(printf '%q ' "$bin" 345678 "$application" 'NI*.LOG')" /dev/null \
      > /dev/null 2>&1 < /dev/null
    rc=$?
    [ "$rc" = "$status" ] || fail "at a terminal, [$application]: exit code $rc, expected $status"
    opened=$(env -u DISPLAY -u WAYLAND_DISPLAY \
      script -qec "$(printf '%q ' "$bin" 345678 "$application" 'NI*.LOG') && echo opened" \
      /dev/null < /dev/null 2> /dev/null | tr -d '\r' | grep -x opened)
    [ "$([ "$status" = 0 ] && echo opened)" = "$opened" ] ||
      fail "at a terminal, [$application] && echo opened: [$opened]"
  done << 'ROWS'
/bin/true|0
/bin/false|1
./three|3
./killed|143
./missing|127
ROWS

  # A program ended by Ctrl-C or Ctrl-\ (SIGINT, SIGQUIT) ends hibiopen by
  # the same signal, so that the shell that started it sees the interrupt;
  # any other signal gives 128 plus its number. perl, at the terminal, reports
  # how hibiopen ended: its exit status, or the signal that ended it (on a
  # line of its own: an emulator says more of a signal there).
  printf '#!/bin/sh\nkill -INT $$\n' > interrupted; printf '#!/bin/sh\nkill -QUIT $$\n' > quit
  chmod 755 interrupted quit
  while IFS='|' read -r application ended; do
    got=$(env -u DISPLAY -u WAYLAND_DISPLAY script -qec \
      "$(printf '%q ' /usr/bin/perl -e 'system { $ARGV[0] } @ARGV; printf "status %d signal %d\n", $? >> 8, $? & 127' \
        "$bin" 345678 "$application" 'NI*.LOG')" /dev/null < /dev/null 2> /dev/null |
      tr -d '\r' | grep -a '^status ')
    [ "$got" = "$ended" ] || fail "at a terminal, [$application]: hibiopen ended with [$got], expected [$ended]"
  done << 'ROWS'
./interrupted|status 0 signal 2
./quit|status 0 signal 3
./killed|status 143 signal 0
./three|status 3 signal 0
ROWS
  compgen -G "core*" > /dev/null && fail "a core file was left: $(ls core*)"

  # Ctrl-C at the terminal while a script's loop runs hibiopen: the loop
  # stops, as it stops when it runs the program itself. The program records
  # each round it starts.
  printf '#!/bin/sh\necho started >> rounds\nexec sleep 30\n' > slow
  chmod 755 slow
  rm -f rounds
  loop="for i in 1 2 3; do $(printf '%q ' "$bin" 345678 ./slow 'NI*.LOG'); done"
  { for _ in $(seq 100); do [ -s rounds ] && break; sleep 0.1; done
    printf '\003'; sleep 3; } |
    SHELL=/bin/bash timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY script -qec "$loop" /dev/null \
      > /dev/null 2>&1
  [ "$(cat rounds 2> /dev/null)" = started ] ||
    fail "Ctrl-C in a loop: the rounds started were [$(cat rounds 2> /dev/null | tr '\n' ' ')], expected one"
fi

# --- Output that cannot be written ----------------------------------------------

# --help and --version say so, and end with 1, when what they print cannot be
# written: a full disk, or a standard output that is closed.
for option in --help --version; do
  case_name="$option with nowhere to write"
  "$bin" "$option" > /dev/full 2> "$work/err"
  rc=$?
  [ "$rc" = 1 ] || fail "to /dev/full: exit code $rc, expected 1"
  [ "$(cat "$work/err")" = "hibiopen: write error: No space left on device" ] ||
    fail "to /dev/full: standard error [$(cat "$work/err")]"
  "$bin" "$option" >&- 2> "$work/err"
  rc=$?
  [ "$rc" = 1 ] || fail "to a closed standard output: exit code $rc, expected 1"
  [ "$(cat "$work/err")" = "hibiopen: write error: Bad file descriptor" ] ||
    fail "to a closed standard output: standard error [$(cat "$work/err")]"
done

finish "end-to-end"
