#!/bin/sh
# Reproducible packages: scripts/release, run twice from two copies of the
# sources in folders of other names, gives the same bytes for the .deb, the
# .rpm and the .zip, and a SHA256SUMS that `sha256sum -c` accepts. The second
# run differs in every way that a build can: it is later, its files carry
# other times (older than the changelog), it runs under another umask, time
# zone and locale and, where this runs as root, on a host of another name.
# Every time stamp in the packages is the date of the newest entry of
# doc/changelog; a caller's SOURCE_DATE_EPOCH takes its place.
#
# Usage: reproducible_test.sh SOURCE-DIR SCRATCH-DIR
set -u
source=$(realpath "$1")
scratch=$2

rm -rf "$scratch"
mkdir -p "$scratch" || exit 1
scratch=$(realpath "$scratch")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# copy DEST: the sources without the build folders, every file with the time
# of the copy.
copy() {
  mkdir -p "$1" &&
    tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist \
      -cf - . | tar -C "$1" -xmf -
}

# release NAME DIR UMASK TZ LOCALE [HOST]: scripts/release in DIR, its output
# in NAME.log; with HOST, under that host name where the kernel allows it.
release() {
  started=$(date +%s)
  (
    cd "$2" && umask "$3" && export TZ="$4" LC_ALL="$5" && unset SOURCE_DATE_EPOCH
    if [ -n "${6:-}" ] && [ "$(id -u)" -eq 0 ] && unshare --uts true 2> /dev/null; then
      # shellcheck disable=SC2016 # the inner shell expands them
      exec unshare --uts sh -c 'hostname "$1" && shift && exec "$@"' sh "$6" scripts/release
    fi
    exec scripts/release
  ) > "$scratch/$1.log" 2>&1 || { tail -n 40 "$scratch/$1.log" >&2; return 1; }
  echo "$1: scripts/release took $(($(date +%s) - started)) s, in $2"
}

first=$scratch/a/hibiopen
second=$scratch/a-second-copy-in-another-folder/src
copy "$first" || exit 1
copy "$second" || exit 1
# The second copy as a checkout made under umask 077 in 2001 would be.
chmod -R go-rwx "$second" && find "$second" -exec touch -h -d @1000000000 {} + || exit 1
release first "$first" 022 UTC C || exit 1
release second "$second" 077 JST-9 C.UTF-8 another-build-host || exit 1

# The same packages, byte for byte.
expect_names="SHA256SUMS hibiopen-*-1.$(uname -m).rpm hibiopen-*-win32.zip
hibiopen_*_$(dpkg --print-architecture).deb"
names=$(cd "$first/dist" && ls)
[ "$(cd "$second/dist" && ls)" = "$names" ] ||
  fail "the two dist/ folders hold different files: [$names] and [$(cd "$second/dist" && ls)]"
[ "$(echo "$names" | wc -l)" -eq 4 ] || fail "dist/ holds [$names], want the three packages and SHA256SUMS"
for pattern in $expect_names; do
  # shellcheck disable=SC2086 # a pattern to match
  (cd "$first/dist" && ls $pattern > /dev/null 2>&1) || fail "dist/ lacks $pattern: [$names]"
done
for name in $names; do
  if cmp -s "$first/dist/$name" "$second/dist/$name"; then
    echo "same bytes: $name, sha256 $(sha256sum < "$first/dist/$name" | cut -d' ' -f1)"
  else
    fail "$name differs between the two builds"
    if command -v diffoscope > /dev/null; then
      diffoscope --text - "$first/dist/$name" "$second/dist/$name" | head -n 80 >&2
    else
      cmp -l "$first/dist/$name" "$second/dist/$name" | head -n 20 >&2
    fi
  fi
done
for dist in "$first/dist" "$second/dist"; do
  (cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails in $dist"
done

# check_times DIR EPOCH: every time stamp of the packages in DIR is EPOCH, and
# the RPM names no build host.
check_times() {
  want=$(TZ=UTC date -d "@$2" '+%Y-%m-%d %H:%M:%S')
  for deb in "$1"/*.deb; do
    times=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc | awk '{ print $4, $5 }' | sort -u)
    [ "$times" = "$want" ] || fail "$deb: file times [$times], want [$want]"
  done
  for rpm in "$1"/*.rpm; do
    times=$(rpm -qp --queryformat '%{BUILDTIME}\n[%{FILEMTIMES}\n]' "$rpm" 2> /dev/null | sort -u)
    [ "$times" = "$2" ] || fail "$rpm: build and file times [$times], want [$2]"
    host=$(rpm -qp --queryformat '%{BUILDHOST}' "$rpm" 2> /dev/null)
    [ "$host" = reproducible ] || fail "$rpm: build host [$host]"
  done
  for zip in "$1"/*.zip; do
    times=$(zipinfo -T "$zip" | awk '/^-/ { print $7 }' | sort -u)
    [ "$times" = "$(TZ=UTC date -d "@$2" '+%Y%m%d.%H%M%S')" ] ||
      fail "$zip: entry times [$times], want $want"
  done
}
# The date of the newest entry's trailer line, " -- NAME  DATE" (NAME may
# carry an address).
changelog_time=$(date -u -d "$(sed -n 's/^ -- .*  //p' "$source/doc/changelog" | head -n 1)" +%s)
check_times "$first/dist" "$changelog_time"

# A caller's SOURCE_DATE_EPOCH wins over the changelog's date.
own=1234567890
for build in "linux DEB;RPM" "windows ZIP"; do
  SOURCE_DATE_EPOCH=$own cpack --config "$second/build-dist/${build% *}/CPackConfig.cmake" \
    -G "${build#* }" -B "$scratch/own-epoch" > "$scratch/own-epoch.log" 2>&1 ||
    { cat "$scratch/own-epoch.log" >&2; exit 1; }
done
check_times "$scratch/own-epoch" "$own"

if [ "$failures" -ne 0 ]; then
  echo "$failures reproducibility check(s) failed; the builds are kept in $scratch" >&2
  exit 1
fi
rm -rf "$scratch"
echo "reproducible: the .deb, the .rpm and the .zip are the same bytes from both builds"
