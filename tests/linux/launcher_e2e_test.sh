#!/bin/bash
# hibiopen --launcher end to end: each row makes a launcher in the folder of
# its logs, and the launcher is then started the way a desktop starts it
# (gio launch), from another folder: it must start hibiopen with the very
# arguments typed after the name, in that folder, so that the recording
# application receives today's log. desktop-file-validate must have nothing
# to say about any launcher written. The refusal rows write nothing and end
# with the status of the same run.
#
# Usage: launcher_e2e_test.sh PATH/TO/hibiopen
set -u
for tool in gio desktop-file-validate; do
  command -v "$tool" > /dev/null || { echo "launcher tests need $tool" >&2; exit 1; }
done
bin=$(realpath "$1")
work=$(mktemp -d /tmp/hibiopen-launcher-XXXXXX)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0
name=
fail() {
  echo "FAIL [$name]: $*" >&2
  failures=$((failures + 1))
}

# The program as installed, with its catalogues, and a recording application
# in a folder of its own on PATH: it writes the folder it runs in, then its
# arguments, one a line.
mkdir -p "$work/prefix/bin" "$work/apps" "$work/data" "$work/elsewhere"
cp "$bin" "$work/prefix/bin/hibiopen"
printf '#!/bin/sh\nprintf "%%s\\n" "$PWD" "$@" > "%s/recorded.tmp" && mv "%s/recorded.tmp" "%s/recorded"\n' \
  "$work" "$work" "$work" > "$work/apps/recorder"
chmod 755 "$work/apps/recorder"
# A desktop's dialog program that says when it runs: a launcher is made at a
# terminal, and its messages stay there.
printf '#!/bin/sh\ntouch "%s/zenity-ran"\n' "$work" > "$work/apps/zenity"
chmod 755 "$work/apps/zenity"
hibiopen=$work/prefix/bin/hibiopen
path=$work/apps:/usr/bin:/bin
# Today's and yesterday's key as the selector 345678 picks them; the run may
# find either, should midnight pass.
today=$(date +%y%m%d)
yesterday=$(date -d yesterday +%y%m%d)

# make FOLDER NAME ARGS...: hibiopen --launcher NAME ARGS... run in FOLDER;
# its status in $rc, its output in $work/out and $work/err.
make() {
  local folder=$1
  shift
  (cd "$folder" && env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/data" DISPLAY=:99 \
    "$hibiopen" --launcher "$@" < /dev/null > "$work/out" 2> "$work/err")
  rc=$?
}

# The launchers: NAME | FOLDER (under $work) | the command after NAME, as
# bash words | the file pattern's folder and name for today (<key> the date).
while IFS='|' read -r name folder words file; do
  eval "args=($words)"
  mkdir -p "$work/$folder"
  logs=$work/$folder
  want=${file//<key>/$today}
  mkdir -p "$(dirname "$logs/$want")"
  touch "$logs/$want" "$logs/${file//<key>/$yesterday}"
  make "$logs" "$name" "${args[@]}"
  [ "$rc" = 0 ] || fail "exit code $rc: $(cat "$work/err")"
  entry=$(sed -n 's/^hibiopen: .* is in the applications menu: \(.*\)$/\1/p' "$work/out")
  if [ ! -f "$entry" ]; then
    fail "no launcher written: $(cat "$work/out" "$work/err")"
    continue
  fi
  grep -qxF "  rm $(printf '%q' "$entry")" "$work/out" ||
    grep -qF "  rm $entry" "$work/out" || fail "no way to remove it: $(cat "$work/out")"
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate says: $out"
  grep -qxF "Name=${name//\\/\\\\}" "$entry" || fail "Name= is not the name: $(grep ^Name= "$entry")"
  grep -qxF "TryExec=$hibiopen" "$entry" || fail "TryExec= is not hibiopen: $(grep ^TryExec= "$entry")"
  rm -f "$work/recorded"
  got=()
  (cd "$work/elsewhere" && env -i PATH="$path" HOME="$work/home" gio launch "$entry" < /dev/null) ||
    fail "gio launch failed"
  for _ in $(seq 100); do [ -f "$work/recorded" ] && break; sleep 0.1; done
  mapfile -t got < "$work/recorded" 2> /dev/null
  # The folder, the extra arguments typed between the application and the
  # pattern, then today's (or yesterday's) log under its tested name.
  expected=("$logs" "${args[@]:2:${#args[@]}-3}" "./$want")
  if [ "${got[*]}" != "${expected[*]}" ] &&
    [ "${got[*]}" != "${expected[*]/%$want/${file//<key>/$yesterday}}" ]; then
    fail "the launcher ran [$(printf '%s|' "${got[@]}")], expected [$(printf '%s|' "${expected[@]}")]"
  fi
done << 'ROWS'
Today's log|logs|345678 recorder 'NI*.LOG'|NI<key>.LOG
My Logs 100%|My Logs 100%|345678 recorder -n --title='Log of %d' 'NI*.LOG'|NI<key>.LOG
$HOME and `cmd`|$HOME `cmd` "q" 'q' ;x|345678 recorder '$HOME' '`cmd`' ';' 'NI*.LOG'|NI<key>.LOG
Back\slash "quoted"|back\slash|345678 recorder 'C:\x\n' '' 'a	tab' 'NI*.LOG'|NI<key>.LOG
日報|日報 フォルダ|345678 recorder '日報*.txt'|日報<key>.txt
Sub folder|top|345678 recorder -x 'sub dir/NI*.LOG'|sub dir/NI<key>.LOG
ROWS

# A launcher of dated notes written as people write them, looking three days
# back: --days and its number follow the name into the launcher, which finds
# the notes of two days ago.
name="Notes, three days back"
mkdir -p "$work/journal/notes"
back=$(date -d '2 days ago' +%Y-%m-%d)
touch "$work/journal/notes/$back.md"
make "$work/journal" "$name" --days 3 1234-56-78 recorder 'notes/*.md'
[ "$rc" = 0 ] || fail "exit code $rc: $(cat "$work/err")"
entry=$work/data/applications/hibiopen-notes-three-days-back.desktop
grep -qxF "Exec=$hibiopen --days 3 1234-56-78 recorder \"notes/*.md\"" "$entry" ||
  fail "Exec= is not the command: $(grep ^Exec= "$entry")"
rm -f "$work/recorded"
(cd "$work/elsewhere" && env -i PATH="$path" HOME="$work/home" gio launch "$entry" < /dev/null) ||
  fail "gio launch failed"
for _ in $(seq 100); do [ -f "$work/recorded" ] && break; sleep 0.1; done
mapfile -t got < "$work/recorded" 2> /dev/null
[ "${got[*]}" = "$work/journal ./notes/$back.md" ] ||
  fail "the launcher ran [$(printf '%s|' "${got[@]}")]"

# A launcher of the same name is replaced, and says so; one in the way that
# hibiopen did not write, or that it wrote for another name, stays as it is.
name="the same name again"
make "$work/logs" "Today's log" 345678 recorder 'NI*.LOG'
[ "$rc" = 0 ] && grep -q "is updated" "$work/out" || fail "not replaced ($rc): $(cat "$work/out" "$work/err")"
name="a file in the way"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n' > "$work/data/applications/hibiopen-mine.desktop"
cp "$work/data/applications/hibiopen-mine.desktop" "$work/mine"
make "$work/logs" Mine 345678 recorder 'NI*.LOG'
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
grep -q "is in the way" "$work/err" || fail "standard error: $(cat "$work/err")"
cmp -s "$work/mine" "$work/data/applications/hibiopen-mine.desktop" || fail "the file in the way changed"
name="a launcher of another name"
before=$(cat "$work/data/applications/hibiopen-today-s-log.desktop")
make "$work/logs" "Today s log" 345678 recorder 'NI*.LOG'
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
grep -q "is the launcher \"Today's log\"" "$work/err" || fail "standard error: $(cat "$work/err")"
[ "$before" = "$(cat "$work/data/applications/hibiopen-today-s-log.desktop")" ] ||
  fail "the other launcher changed"

# Command lines that could never work are refused as a run refuses them,
# with its status, on standard error only, and nothing is written.
ls -A "$work/data/applications" > "$work/before"
while IFS='|' read -r name status words; do
  eval "args=($words)"
  make "$work/logs" Refused "${args[@]}"
  [ "$rc" = "$status" ] || fail "exit code $rc, expected $status: $(cat "$work/err")"
  [ -s "$work/err" ] || fail "nothing said on standard error"
  ls -A "$work/data/applications" | cmp -s - "$work/before" || fail "something was written"
  [ -e "$work/zenity-ran" ] && fail "a box was shown" && rm "$work/zenity-ran"
done << 'ROWS'
too few arguments|2|345678
a bad selector|2|9 recorder 'NI*.LOG'
a separator first in the selector|2|-1234 recorder 'NI*.LOG'
a look back of no days|2|--days 0 345678 recorder 'NI*.LOG'
a pattern that the shell expanded|2|345678 recorder NI$(date +%y%m%d).LOG NI$(date -d yesterday +%y%m%d).LOG
an argument refused as typed|2|345678 recorder -e 'say "hi"' 'NI*.LOG'
a second star, never found|1|345678 recorder 'NI*.*'
a missing application|127|345678 nosuchapp 'NI*.LOG'
a control character in an argument|2|345678 recorder $'\001' 'NI*.LOG'
ROWS

# The command to type instead of an expanded pattern is the user's own,
# --launcher and its name included, and says that nothing was written.
name="the hint for an expanded pattern"
make "$work/logs" "Today's log" 345678 recorder "NI$today.LOG" "NI$yesterday.LOG"
want="hibiopen: the shell has expanded the pattern into file names, so nothing was written.
Quote the pattern, so that its * reaches hibiopen:
  $hibiopen --launcher 'Today'\''s log' 345678 recorder 'NI*.LOG'"
[ "$rc" = 2 ] || fail "exit code $rc, expected 2"
[ "$(cat "$work/err")" = "$want" ] || fail "standard error [$(cat "$work/err")], expected [$want]"
[ -s "$work/out" ] && fail "standard output: $(cat "$work/out")"

# A folder that cannot be made is named, and nothing of the attempt is left.
name="an unwritable folder"
touch "$work/file"
(cd "$work/logs" && env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/file/data" \
  "$hibiopen" --launcher Nowhere 345678 recorder 'NI*.LOG' < /dev/null > /dev/null 2> "$work/err")
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
want="hibiopen: the folder $work/file could not be made: Not a directory. Nothing was written."
[ "$(cat "$work/err")" = "$want" ] || fail "standard error [$(cat "$work/err")], expected [$want]"
[ -f "$work/file" ] && [ ! -s "$work/file" ] || fail "the file in the folder's place changed"

# The current folder must be one that a launcher can enter: one that was
# removed, or whose path is longer than a path may be, is refused by name,
# and nothing is written.
ls -A "$work/data/applications" > "$work/before"
name="a current folder that was removed"
mkdir "$work/gone"
(cd "$work/gone" && rmdir "$work/gone" && env -i PATH="$path" HOME="$work/home" \
  XDG_DATA_HOME="$work/data" "$hibiopen" --launcher Gone 345678 recorder 'NI*.LOG' \
  < /dev/null > "$work/out" 2> "$work/err")
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
want="hibiopen: the current folder no longer exists, so no launcher can run in it. Nothing was written."
[ "$(cat "$work/err")" = "$want" ] || fail "standard error [$(cat "$work/err")], expected [$want]"
ls -A "$work/data/applications" | cmp -s - "$work/before" || fail "something was written"
name="a current folder past the longest path"
deep=$work/deep
mkdir "$deep"
(cd "$deep" && for _ in $(seq 17); do
  mkdir "$(printf 'd%.0s' $(seq 250))" && cd "d"* || exit 1
done && env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/data" \
  "$hibiopen" --launcher Deep 345678 recorder 'NI*.LOG' < /dev/null > "$work/out" 2> "$work/err")
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
want="hibiopen: the path of the current folder is longer than 4095 bytes, more than a launcher can run in. Nothing was written."
[ "$(cat "$work/err")" = "$want" ] || fail "standard error [$(cat "$work/err")], expected [$want]"
ls -A "$work/data/applications" | cmp -s - "$work/before" || fail "something was written"
rm -rf "$deep"

# hibiopen installed under a path that a launcher cannot start it from:
# the path, and why.
for dir in 'a=b' '100%'; do
  name="hibiopen under [$dir]"
  mkdir -p "$work/$dir/bin"
  cp "$hibiopen" "$work/$dir/bin/hibiopen"
  # Through sh: env would take a path with '=' for an assignment.
  (cd "$work/logs" && env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/data" \
    sh -c 'exec "$0" "$@"' "$work/$dir/bin/hibiopen" --launcher Elsewhere 345678 recorder \
    'NI*.LOG' < /dev/null > "$work/out" 2> "$work/err")
  rc=$?
  [ "$rc" = 1 ] || fail "exit code $rc, expected 1"
  case $dir in
    a=b) want="hibiopen: hibiopen's own path, $work/$dir/bin/hibiopen, holds '=', which a desktop entry allows in no program's path. Nothing was written." ;;
    *) want="hibiopen: hibiopen's own path, $work/$dir/bin/hibiopen, holds '%', which keeps GLib's launchers from finding it. Nothing was written." ;;
  esac
  [ "$(cat "$work/err")" = "$want" ] || fail "standard error [$(cat "$work/err")], expected [$want]"
  ls -A "$work/data/applications" | cmp -s - "$work/before" || fail "something was written"
  rm -rf "${work:?}/$dir"
done

# A folder that its user may no longer enter by its path (root enters any).
if [ "$(id -u)" = 0 ]; then
  name="a current folder that may not be entered"
  nb=$work/nobody
  mkdir -p "$nb/locked/logs" "$nb/data"
  chown -R 65534:65534 "$nb"
  chmod a+rX "$work" "$work/prefix" "$work/prefix/bin" "$work/apps"
  setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c '
    cd "$1/locked/logs" && chmod 0 "$1/locked" &&
    env -i PATH="$2" HOME="$1" XDG_DATA_HOME="$1/data" "$3" --launcher Locked \
      345678 recorder "NI*.LOG" < /dev/null > "$1/out" 2> "$1/err"
    rc=$?; chmod 755 "$1/locked"; exit $rc' sh "$nb" "$path" "$hibiopen"
  rc=$?
  [ "$rc" = 1 ] || fail "exit code $rc, expected 1"
  want="hibiopen: the current folder $nb/locked/logs cannot be entered: Permission denied. Nothing was written."
  [ "$(cat "$nb/err")" = "$want" ] || fail "standard error [$(cat "$nb/err")], expected [$want]"
  [ -z "$(ls -A "$nb/data")" ] || fail "something was written: $(ls -AR "$nb/data")"
fi

# A fresh home under umask 077: the folders made are the user's own (0700),
# and the launcher's mode follows the umask.
name="umask 077 and a fresh home"
(umask 077 && cd "$work/logs" && env -i PATH="$path" HOME="$work/fresh" \
  "$hibiopen" --launcher Private 345678 recorder 'NI*.LOG' < /dev/null > "$work/out" 2> "$work/err")
rc=$?
[ "$rc" = 0 ] || fail "exit code $rc: $(cat "$work/err")"
for made in .local .local/share .local/share/applications; do
  mode=$(stat -c %a "$work/fresh/$made")
  [ "$mode" = 700 ] || fail "$made: mode $mode, expected 700"
done
mode=$(stat -c %a "$work/fresh/.local/share/applications/hibiopen-private.desktop")
[ "$mode" = 600 ] || fail "the launcher: mode $mode, expected 600"

# Once hibiopen is gone, the menus leave its launchers out (TryExec), and
# starting one fails rather than doing nothing.
name="a launcher of a removed hibiopen"
mkdir -p "$work/removed/bin"
cp "$hibiopen" "$work/removed/bin/hibiopen"
(cd "$work/logs" && env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/data" \
  "$work/removed/bin/hibiopen" --launcher Removed 345678 recorder 'NI*.LOG' \
  < /dev/null > /dev/null 2> "$work/err")
entry=$work/data/applications/hibiopen-removed.desktop
[ -f "$entry" ] || fail "not written: $(cat "$work/err")"
rm -rf "$work/removed"
rm -f "$work/recorded"
(cd "$work/elsewhere" && env -i PATH="$path" HOME="$work/home" gio launch "$entry" \
  < /dev/null > /dev/null 2>&1) && fail "gio launch started a launcher whose program is gone"
sleep 1
[ -e "$work/recorded" ] && fail "the launcher ran without hibiopen"
rm -f "$entry"

# The same launcher made by several runs at once: all succeed, one entry.
name="identical runs at the same time"
for round in $(seq 10); do
  rm -f "$work/data/applications/hibiopen-raced.desktop"
  pids=()
  for run in 1 2 3 4; do
    (cd "$work/logs" && exec env -i PATH="$path" HOME="$work/home" XDG_DATA_HOME="$work/data" \
      "$hibiopen" --launcher Raced 345678 recorder 'NI*.LOG' < /dev/null > /dev/null \
      2> "$work/race-$run.err") &
    pids+=($!)
  done
  for run in 1 2 3 4; do
    wait "${pids[run - 1]}" || fail "round $round, run $run: exit code $?: $(cat "$work/race-$run.err")"
  done
done
leftover=$(ls -A "$work/data/applications" | grep -v '^hibiopen-.*\.desktop$')
[ -z "$leftover" ] || fail "left beside the launchers: $leftover"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "launchers: all checks passed"
