# Shared by the end-to-end scripts that run the built hibiopen (whole runs,
# dialog programs, languages, hostile input, nothing written). Source it with
# the binary's path as $1. It gives:
#
# - a scratch tree under /tmp (removed on exit) with an empty home directory;
# - the program as it is installed, in $bin: the built binary copied into
#   $work/prefix/bin/, and the catalogues of its own texts that the build
#   made beside it (locale/LANG/LC_MESSAGES/hibiopen.mo) copied into
#   $work/prefix/share/locale/, where the program looks for them;
# - the clock set with libfaketime: one faketime process lives for the whole
#   script, and every run gets its FAKETIME_SHARED, so a program that hibiopen
#   starts finds the same faked clock; a binary that runs through an emulator
#   (a 32-bit build) gets the clock library named by HIBIOPEN_E2E_CLOCK;
# - stub programs on PATH, all links to one recorder that writes its own name
#   and arguments, NUL-separated, to a file of its own under $records;
# - run_case, which runs hibiopen once under strace -f (so that what it starts
#   is waited for) and timeout (so that a hang fails), then checks the exit
#   code, the paths it tested, the programs it started with their arguments,
#   and its standard output and standard error against the want_*
#   expectations, and that hibiopen made no call that writes to the file
#   system;
# - on_21_march, which runs any command (a shell that runs hibiopen) with the
#   same clock and environment.
#
# Messages are expected on standard error: runs have no DISPLAY unless a case
# sets one.
#
# The words a run says depend on the locales it finds, so no run sees the
# machine's: each gets LOCPATH=$machine_locales, C.UTF-8 alone (what every
# Debian system has), unless the case names its own folder, such as the one
# that compile_locales fills. A Japanese locale generated on the machine, or
# a hibiopen package installed there, changes nothing.

# Byte strings throughout: the scripts compare and match bytes, not characters.
export LC_ALL=C

bin=$(realpath "$1")
for tool in strace faketime timeout setpriv; do
  command -v "$tool" > /dev/null || { echo "end-to-end tests need $tool" >&2; exit 1; }
done
# The kind of an ELF file: its class and machine.
elf_kind() { od -An -tx1 -j4 -N1 "$1"; od -An -tx1 -j18 -N2 "$1"; }
# The libfaketime built for the binary's own kind, so that an i386 one
# installed beside the native one is never picked for a native build.
libfaketime_for() { # ELF-FILE
  local candidate
  for candidate in $(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | sort); do
    if [ "$(elf_kind "$candidate")" = "$(elf_kind "$1")" ]; then
      echo "$candidate"
      return
    fi
  done
}
# A binary of another kind than this machine's own programs (the stubs below
# are shell scripts) runs through an emulator that binfmt_misc hands it to:
# a 32-bit build under qemu-i386. Its clock comes from the library named by
# HIBIOPEN_E2E_CLOCK (e2e_clock.c, built with it): libfaketime does not
# replace the 64-bit time functions that a 32-bit build with 64-bit time
# calls.
emulated=
if [ "$(elf_kind "$bin")" != "$(elf_kind /bin/sh)" ]; then
  emulated=1
  libfaketime=${HIBIOPEN_E2E_CLOCK:-}
  [ -n "$libfaketime" ] && [ "$(elf_kind "$libfaketime")" = "$(elf_kind "$bin")" ] ||
    { echo "$bin is not a program of this machine: HIBIOPEN_E2E_CLOCK must name a clock library built for it" >&2; exit 1; }
  echo "$bin is not a program of this machine: it runs through an emulator"
else
  libfaketime=$(libfaketime_for "$bin")
fi
[ -n "$libfaketime" ] || { echo "no libfaketime.so.1 for $bin" >&2; exit 1; }

work=$(mktemp -d /tmp/hibiopen-e2e-XXXXXX)
stubs=$work/stubs
records=$work/records
home=$work/home
mkdir -p "$stubs" "$records" "$home" "$work/nothing"
# Runs as an unprivileged user need to reach the stubs and leave records.
chmod 755 "$work" "$stubs" "$work/nothing"

# The locales of a machine where none has been generated: C.UTF-8 alone,
# which Debian's C library ships. A run under LANG=ja_JP.UTF-8 that names no
# LOCPATH of its own finds no Japanese locale there, and speaks English.
machine_locales=$work/machine-locales
mkdir -p "$machine_locales"
localedef --no-warnings=ascii -i C -f UTF-8 "$machine_locales/C.UTF-8" 2> /dev/null ||
  { echo "the locale C.UTF-8 could not be compiled (is the package locales installed?)" >&2; exit 1; }
chmod -R a+rX "$machine_locales"

# The program finds its catalogues under the prefix whose bin/ holds it, as
# a package installs them: the tests run the built bytes from such a prefix.
mkdir -p "$work/prefix/bin"
cp "$bin" "$work/prefix/bin/hibiopen"
for catalogue in "$(dirname "$bin")"/locale/*/LC_MESSAGES/hibiopen.mo; do
  [ -f "$catalogue" ] || continue
  language=${catalogue%/LC_MESSAGES/hibiopen.mo}
  language=${language##*/}
  mkdir -p "$work/prefix/share/locale/$language/LC_MESSAGES"
  cp "$catalogue" "$work/prefix/share/locale/$language/LC_MESSAGES/"
done
chmod -R a+rX "$work/prefix"
bin=$work/prefix/bin/hibiopen
chmod 1777 "$records"
holder_pids=()
cleanup() {
  [ ${#holder_pids[@]} -gt 0 ] && kill "${holder_pids[@]}" 2> /dev/null
  wait 2> /dev/null
  cd /
  chmod -R u+rwx "$work" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A faketime process that holds a shared clock: its shell writes its own
# process id (the sleep it becomes) and the shared segment's names into DIR.
# Its sleep is one that other scripts, which may look for theirs by name, do
# not match. Every run hands on the FAKETIME_SHARED of a holder of its own
# user, so no run makes (and leaves behind) a segment of its own.
start_holder() { # DIR [COMMAND-PREFIX...]
  local dir=$1
  shift
  "$@" faketime -f '+0' sh -c 'echo $$ > "$2"; printf %s "$FAKETIME_SHARED" > "$1"; exec sleep 7654321' \
    sh "$dir/shared" "$dir/holder" 2> /dev/null &
  for _ in $(seq 50); do [ -s "$dir/shared" ] && break; sleep 0.1; done
  holder_pids+=("$(cat "$dir/holder")")
}
start_holder "$work"
shared=$(cat "$work/shared")
# Runs as the unprivileged user nobody (made from root) cannot open root's
# segment; nobody gets a holder of its own.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
shared_nobody=
if [ "$(id -u)" -eq 0 ]; then
  mkdir "$work/nobody" && chown 65534:65534 "$work/nobody"
  start_holder "$work/nobody" "${nobody[@]}"
  shared_nobody=$(cat "$work/nobody/shared")
fi

# What every run preloads: hibiopen's clock library, which the stubs it starts
# inherit. An emulated binary's library is of another kind than the stubs',
# and a loader handed a library of the wrong kind complains on standard
# error: LD_PRELOAD then names a literal $LIB, which each loader replaces by
# its own library folder (lib/ and its multiarch name, the folder of its C
# library), and each such folder here holds the library of its kind.
preload=$libfaketime
if [ -n "$emulated" ]; then
  lib_folder() { # ELF-FILE
    LD_TRACE_LOADED_OBJECTS=1 "$1" 2> /dev/null |
      sed -n 's|.*=> .*/\(lib/[^/]*\)/libc\.so\.6 .*|\1|p'
  }
  native_libfaketime=$(libfaketime_for /bin/sh)
  [ -n "$native_libfaketime" ] || { echo "no libfaketime.so.1 for the stubs" >&2; exit 1; }
  for pair in "$bin|$libfaketime" "/bin/sh|$native_libfaketime"; do
    folder=$(lib_folder "${pair%%|*}")
    [ -n "$folder" ] || { echo "no library folder for ${pair%%|*}" >&2; exit 1; }
    # Copied, so that runs as nobody can read it wherever it was built.
    mkdir -p "$work/clock/$folder" && cp "${pair#*|}" "$work/clock/$folder/libfaketime.so.1"
  done
  chmod -R a+rX "$work/clock"
  preload="$work/clock/\$LIB/libfaketime.so.1"
fi

cat > "$work/recorder" << EOF
#!/bin/sh
printf '%s\\0' "\${0##*/}" "\$@" > "$records/\$\$"
EOF
chmod 755 "$work/recorder"

make_stub() { # NAME...: a recording program of that name on the stub PATH
  local name
  for name in "$@"; do ln -sf "$work/recorder" "$stubs/$name"; done
}
make_stub xdg-open App.exe

make_failing_stub() { # NAME STATUS: a recording program that ends with STATUS
  rm -f "$stubs/$1"
  cat > "$stubs/$1" << EOF
#!/bin/sh
printf '%s\\0' "$1" "\$@" > "$records/\$\$"
exit $2
EOF
  chmod 755 "$stubs/$1"
}

# The messages: caption and text as the user reads them, in English (KIND),
# as a run shows them under a messages locale that is not Japanese, and in
# Japanese (KIND/ja). The about box is the Linux program's own.
declare -A caption text message
source "$(dirname "${BASH_SOURCE[0]}")/../message_texts.sh"
caption[About]=$linux_about_caption
text[About]=$linux_about_text
caption[About/ja]=$linux_about_caption_ja
text[About/ja]=$linux_about_text_ja
caption[CommandLineShort/ja]=$error_caption
text[CommandLineShort/ja]=$command_line_short_text
caption[BadSelector/ja]=$error_caption
text[BadSelector/ja]=$bad_selector_text
caption[NotFound/ja]=$not_found_caption
text[NotFound/ja]=$not_found_text
caption[SearchError/ja]=$error_caption
text[SearchError/ja]=$search_error_text
caption[CommandLineShort]=$error_caption
text[CommandLineShort]=$english_command_line_short_text
caption[BadSelector]=$error_caption
text[BadSelector]=$english_bad_selector_text
caption[NotFound]=$not_found_caption
text[NotFound]=$english_not_found_text
caption[SearchError]=$error_caption
text[SearchError]=$english_search_error_text
# As they reach standard error without a desktop: caption, line feed, text,
# and a line feed unless the text ends in one.
for kind in "${!caption[@]}"; do
  message[$kind]="${caption[$kind]}"$'\n'"${text[$kind]}"
  [ "${text[$kind]: -1}" = $'\n' ] || message[$kind]+=$'\n'
done
# The exit status that goes with each message: 2 for a command line to mend,
# 1 for nothing to open.
declare -A status_of=([About]=0 [CommandLineShort]=2 [BadSelector]=2 [NotFound]=1 [SearchError]=1)

failures=0
skipped=0
case_name=
fail() {
  echo "FAIL [$case_name]: $*" >&2
  failures=$((failures + 1))
}

# A case left out, with the reason, and counted in the summary.
skip() { # NAME REASON
  echo "SKIP [$1]: $2"
  skipped=$((skipped + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  if [ "$skipped" -ne 0 ]; then
    echo "$1: all checks passed; $skipped case(s) skipped, see SKIP above"
  else
    echo "$1: all checks passed"
  fi
}

# A fresh, empty case directory as the current directory.
fresh_dir() {
  cd "$work" && rm -rf case && mkdir case && chmod 755 case && cd case || exit 1
}

# Expectations of the next run_case; each is reset after the case.
reset_wants() {
  want_rc=0
  want_tested=()   # paths hibiopen tests, in order
  want_started=()  # names of the programs it starts, in order
  want_argv=()     # the name and arguments the one started program received
  want_stderr=     # its whole standard error
  want_stderr_glob=  # or a pattern it matches
  want_stdout=     # its whole standard output
  want_stdout_glob=  # or a pattern it matches
  want_stdout_start=  # or the bytes it starts with
}
reset_wants

# Shorthands for the usual outcomes, each with its exit status. KIND is a
# message (About, NotFound, ...), in Japanese as KIND/ja.
want_message() { # KIND: the box, on standard error
  want_stderr=${message[$1]}
  want_rc=${status_of[${1%/ja}]}
}
want_box() { # KIND: the box, shown by zenity (for a run with DISPLAY set)
  local kind=--info
  [ "${caption[$1]}" = "HIBIOPEN Error" ] && kind=--error
  want_started=(zenity)
  want_argv=(zenity "$kind" --no-markup --no-wrap "--title=${caption[$1]}" "--text=${text[$1]}")
  want_rc=${status_of[${1%/ja}]}
  # Every message but the about box tells why nothing was opened, on
  # standard error too.
  [ "${1%/ja}" = About ] || want_stderr=${message[$1]}
}
# The text as kdialog receives it: rich text of its own, with '&', '<', '>'
# as entities and each backslash doubled, so that kdialog shows it as it is.
kdialog_text() { # TEXT
  local t=${1//'&'/'&amp;'}
  t=${t//'<'/'&lt;'}
  t=${t//'>'/'&gt;'}
  t=${t//'\'/'\\'}
  printf '<qt><div style="white-space:pre">%s</div></qt>' "$t"
}
# The text as a zenity without --no-markup receives it: Pango markup, with
# '&', '<', '>' as entities and each backslash doubled.
zenity_markup() { # TEXT
  local t=${1//'&'/'&amp;'}
  t=${t//'<'/'&lt;'}
  t=${t//'>'/'&gt;'}
  printf '%s' "${t//'\'/'\\'}"
}
want_run() { want_started=("$1"); want_argv=("$@"); }   # NAME ARG...: one program started
want_report() { # TEXT: one line on standard error, for a program not found
  want_stderr="hibiopen: $1"$'\n'
  want_rc=127
}
# The refusal of argument N of a command line, on standard error: WORD is the
# argument as shown (in a shell's quotes, or "(SIZE bytes)" with no comma),
# and why: split, join or removed; HINT-WORD the way to write it, if any.
# N is "app" for the application, which names the program to start.
want_refusal() { # N WORD split|join|removed [HINT-WORD]
  local why="would split it"
  [ "$3" = join ] && why="would join it to the next argument"
  local name="argument $1, $2"
  [[ "$2" == "("* ]] && name="argument $1 $2"
  [ "$1" = app ] && name="the application, $2"
  want_stderr="hibiopen: $name: it holds a double quote"
  if [ "$3" = removed ] && [ "$1" = app ]; then
    want_stderr+=", which no program name keeps."
  elif [ "$3" = removed ]; then
    want_stderr+=", which the program would not receive."
  else
    want_stderr+=" that $why."
  fi
  want_stderr+=$'\n'"hibiopen reads double quotes as Windows does, as marks that group words."$'\n'
  if [ -n "${4:-}" ] && [ "$1" = app ]; then
    want_stderr+="Written without its double quotes, as $4, it names the program whole."$'\n'
  elif [ -n "${4:-}" ]; then
    want_stderr+="Written without its double quotes, as $4, it reaches the program as one argument."$'\n'
  fi
  want_stderr+="Nothing was started."$'\n'
  want_rc=2
}

# The calls traced: lstat (newfstatat; statx where an emulator makes the
# call for the program), execve, and every call that creates, changes or
# removes a file system entry.
mutating_calls=open,openat,creat,mkdir,mkdirat,unlink,unlinkat,rmdir,rename,renameat,renameat2
mutating_calls+=,link,linkat,symlink,symlinkat,truncate,chmod,fchmodat,chown,lchown,fchownat
mutating_calls+=,utimensat,utimes,utime,futimesat,setxattr,lsetxattr,removexattr,lremovexattr
mutating_calls+=,mknod,mknodat
traced_calls=newfstatat,statx,execve,$mutating_calls

# Reads the trace: the paths hibiopen itself tested with lstat (leaving out
# libfaketime's shared memory) go to $work/tested, the names of the programs
# that other processes executed to $work/started, each NUL-terminated, and
# every call of hibiopen's that would write to the file system (an open for
# writing or a call that changes an entry, libfaketime's own in /dev/shm left
# out) to $work/writes, one per line.
# strace wrote every string in hex (\x41\x42); awk turns it back into bytes.
read_trace() {
  LC_ALL=C awk -v tested="$work/tested" -v started="$work/started" -v writes="$work/writes" \
    -v mutating="$mutating_calls" '
    BEGIN {
      for (i = 0; i < 256; i++) byte[sprintf("%02x", i)] = i
      printf "" > tested; printf "" > started; printf "" > writes
      n = split(mutating, names, ",")
      for (i = 1; i <= n; i++) is_mutating[names[i]] = 1
    }
    # Gathered in pieces, so that a path of megabytes is not copied at
    # every byte.
    function decode(hex,   out, part, piece, i) {
      out = ""; part = ""; piece = ""
      for (i = 3; i <= length(hex); i += 4) {
        piece = piece sprintf("%c", byte[substr(hex, i, 2)])
        if (length(piece) >= 256) {
          part = part piece; piece = ""
          if (length(part) >= 65536) { out = out part; part = "" }
        }
      }
      return out part piece
    }
    function quoted(line,   rest) {
      rest = substr(line, index(line, "\"") + 1)
      return substr(rest, 1, index(rest, "\"") - 1)
    }
    function note(kind, pid, path) {
      if (kind == "lstat" && pid == main && substr(path, 1, 9) != "/dev/shm/")
        printf "%s%c", path, 0 > tested
      if (kind == "execve" && pid != main) {
        sub(/.*\//, "", path)
        printf "%s%c", path, 0 > started
      }
    }
    NR == 1 { main = $1 }
    $1 == main {
      call = $2; sub(/\(.*/, "", call)
      if (call in is_mutating && (call !~ /^open/ || /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/)) {
        path = decode(quoted($0))
        if (substr(path, 1, 9) != "/dev/shm/") print call " " path > writes
      }
    }
    # An lstat is a newfstatat whose last argument, its flags, holds
    # AT_SYMLINK_NOFOLLOW (strace shows it after the buffer filled in, on the
    # line of the result), or, where qemu-user makes the call, a statx with
    # that flag among its arguments on the line of the call.
    {
      kind = ""
      if ($2 ~ /^execve\(/) kind = "execve"
      else if ($2 ~ /^newfstatat\(AT_FDCWD,/) kind = "lstat"
      else if ($2 ~ /^statx\(AT_FDCWD,/ && /, [A-Z_|]*AT_SYMLINK_NOFOLLOW[A-Z_|]*, /) kind = "statx"
    }
    function done(kind) {
      return (kind == "execve" && / = 0$/) || (kind == "lstat" && /AT_SYMLINK_NOFOLLOW\) += /) ||
        (kind == "statx" && /\) += /)
    }
    # A call that another process interrupted ends on a later line.
    kind != "" && / <unfinished \.\.\.>$/ { pending[$1] = kind; pending_path[$1] = decode(quoted($0)); next }
    $2 == "<..." && ($1 in pending) {
      kind = pending[$1]
      if (done(kind)) note(kind == "execve" ? kind : "lstat", $1, pending_path[$1])
      delete pending[$1]
      next
    }
    kind != "" && done(kind) { note(kind == "execve" ? kind : "lstat", $1, decode(quoted($0))) }
  ' "$work/trace"
}

# The environment of a run: sets the associative array env, which the caller
# declares.
run_environment() {
  env=(
    [HOME]="$home" [TZ]=UTC [PATH]="$stubs" [LOCPATH]="$machine_locales"
    [LD_PRELOAD]="$preload" [FAKETIME]="@1997-03-21 10:00:00"
    [FAKETIME_SHARED]="$shared" [NO_FAKE_STAT]=1
    # For a build with the sanitizers: libfaketime is preloaded ahead of
    # their run time, and the leak checker can work neither under strace nor
    # beside libfaketime (leaks are checked by the unit tests instead).
    [ASAN_OPTIONS]=verify_asan_link_order=0:detect_leaks=0
    [UBSAN_OPTIONS]=halt_on_error=1:print_stacktrace=1
  )
}

# on_21_march COMMAND...: runs COMMAND (a shell that runs hibiopen, for
# instance) in the environment of run_case, the system's own programs on
# PATH after the stubs.
on_21_march() {
  local -A env
  run_environment
  env[PATH]="$stubs:/usr/bin:/bin"
  local assignments=() name
  for name in "${!env[@]}"; do assignments+=("$name=${env[$name]}"); done
  timeout -k 5 120 /usr/bin/env -i "${assignments[@]}" "$@"
}

# run_case NAME [VAR=VALUE | -VAR | as-nobody | sigchld-ignored | address-space=MIB]... -- ARGS...
# Runs hibiopen in the current directory with ARGS on 21 March 1997 at 10:00
# UTC, PATH holding only the stubs, HOME the scratch home, the locales of
# $machine_locales (LOCPATH) and no DISPLAY;
# VAR=VALUE sets or replaces a variable, -VAR removes one, as-nobody runs it
# as the unprivileged user nobody, and sigchld-ignored starts it with SIGCHLD
# ignored, as a parent that ignores it leaves it (perl execs it in place),
# and address-space=MIB starts it with its address space limited to MIB MiB.
# Then checks the want_* expectations.
run_case() {
  case_name=$1
  shift
  local -A env
  run_environment
  local as_user=() via=()
  while [ "$1" != -- ]; do
    case "$1" in
      sigchld-ignored) via=(/usr/bin/perl -e '$SIG{CHLD} = "IGNORE"; exec { $ARGV[0] } @ARGV or exit 127') ;;
      address-space=*) via=(/usr/bin/prlimit --as=$((${1#*=} << 20)) --) ;;
      as-nobody)
        # Root reads any directory; an unprivileged user runs as itself.
        if [ "$(id -u)" -eq 0 ]; then
          as_user=("${nobody[@]}")
          env[FAKETIME_SHARED]=$shared_nobody
        fi
        ;;
      -*) unset "env[${1#-}]" ;;
      *) env[${1%%=*}]=${1#*=} ;;
    esac
    shift
  done
  shift
  local assignments=() name
  for name in "${!env[@]}"; do assignments+=("$name=${env[$name]}"); done

  rm -f "$records"/*
  kill -0 "${holder_pids[@]}" 2> /dev/null ||
    { fail "a faketime process holding the clock is gone"; exit 1; }
  timeout -k 5 120 /usr/bin/strace -f -qq -xx -s 4194304 -e trace="$traced_calls" \
    -o "$work/trace" "${as_user[@]}" /usr/bin/env -i "${assignments[@]}" "${via[@]}" "$bin" "$@" \
    < /dev/null > "$work/stdout" 2> "$work/stderr"
  local rc=$?
  [ "$rc" = 124 ] && fail "timed out"
  [ "$rc" = "$want_rc" ] || fail "exit code $rc, expected $want_rc"
  read_trace
  # strace, like the kernel, reads no more than PATH_MAX - 1 bytes of a path:
  # of a longer one, those are compared.
  local path shown=()
  for path in "${want_tested[@]}"; do shown+=("${path:0:4095}"); done
  expect_list tested "$work/tested" "${shown[@]}"
  expect_list started "$work/started" "${want_started[@]}"
  [ -s "$work/writes" ] && fail "hibiopen wrote: $(head -c 600 "$work/writes")"
  if [ ${#want_argv[@]} -gt 0 ]; then
    expect_record "${want_argv[@]}"
  elif compgen -G "$records/*" > /dev/null; then
    fail "a stub ran: $(cat "$records"/* | tr '\0' '|' | head -c 300)"
  fi
  local stdout= stderr=
  IFS= read -r -d '' stdout < "$work/stdout"
  [ "$stdout" = "$want_stdout" ] || [[ -n "$want_stdout_glob" && "$stdout" == $want_stdout_glob ]] ||
    [[ -n "$want_stdout_start" && "$stdout" == "$want_stdout_start"* ]] ||
    fail "standard output [${stdout:0:600}], expected [${want_stdout:0:600}${want_stdout_start:0:600}]"
  IFS= read -r -d '' stderr < "$work/stderr"
  [ "$stderr" = "$want_stderr" ] || [[ -n "$want_stderr_glob" && "$stderr" == $want_stderr_glob ]] ||
    fail "standard error [${stderr:0:600}], expected [${want_stderr:0:600}]"
  reset_wants
}

# Whether a NUL-separated list file holds exactly the given items.
expect_list() { # WHAT FILE ITEM...
  local what=$1 items=() i
  mapfile -t -d '' items < "$2"
  shift 2
  local want=("$@")
  if [ ${#items[@]} -eq ${#want[@]} ]; then
    for ((i = 0; i < ${#want[@]}; i++)); do
      [ "${items[i]}" = "${want[i]}" ] || break
    done
    [ "$i" -eq ${#want[@]} ] && return
  fi
  fail "$what [$(printf '%s|' "${items[@]}" | head -c 600)], expected [$(printf '%s|' "$@" | head -c 600)]"
}

# Whether the stub NAME ran once and received exactly ARGS; with no other
# stub started, it is the only one that ran.
expect_record() { # NAME ARG...
  local file first found=()
  for file in "$records"/*; do
    [ -e "$file" ] || continue
    IFS= read -r -d '' first < "$file"
    [ "$first" = "$1" ] && found+=("$file")
  done
  if [ ${#found[@]} -eq 0 ]; then
    fail "$1 did not run"
  elif [ ${#found[@]} -ne 1 ]; then
    fail "$1 ran ${#found[@]} times"
  else
    expect_list ran "${found[0]}" "$@"
  fi
}

# compile_locales: the locales that some runs speak, compiled into
# $work/locale (LOCPATH) so that the machine needs none of them installed
# (the package locales has their sources); and in_codeset, a text's bytes in
# a code set.
compile_locales() {
  mkdir -p "$work/locale"
  local locale source codeset
  while read -r locale source codeset; do
    localedef --no-warnings=ascii -i "$source" -f "$codeset" "$work/locale/$locale" 2> /dev/null ||
      fail "the locale $locale could not be compiled"
  done << 'EOF'
ja_JP.UTF-8 ja_JP UTF-8
ja_JP.eucJP ja_JP EUC-JP
ja_JP.SJIS ja_JP SHIFT_JIS
en_US.UTF-8 en_US UTF-8
en_US.ISO-8859-1 en_US ISO-8859-1
EOF
}
in_codeset() { printf '%s' "$2" | iconv -f UTF-8 -t "$1"; } # CODESET TEXT: TEXT's bytes there
