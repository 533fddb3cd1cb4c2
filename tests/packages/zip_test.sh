#!/bin/sh
# The Windows package: cpack makes a .zip that holds HIBIOPEN.EXE, the very
# program that was built, and LICENSE.txt, the licence with Windows line ends,
# and nothing else.
#
# Usage: zip_test.sh BUILD-DIR BUILT-EXE LICENSE
# HIBIOPEN_VERSION: the project's version, which ctest sets from
# CMakeLists.txt.
set -eu
: "${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}"
work=$(mktemp -d /tmp/hibiopen-zip-XXXXXX)
trap 'rm -rf "$work"' EXIT
cpack -G ZIP --config "$1/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
zip=$work/out/hibiopen-$HIBIOPEN_VERSION-win32.zip
[ -f "$zip" ] || { echo "no $zip made" >&2; ls "$work/out" >&2; exit 1; }
listing=$(cd "$work" && cmake -E tar tf "$zip")
[ "$(echo "$listing" | sort)" = "HIBIOPEN.EXE
LICENSE.txt" ] || { echo "the zip holds: $listing" >&2; exit 1; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
cmp "$work/unpacked/HIBIOPEN.EXE" "$2" || { echo "the zipped EXE differs from the built one" >&2; exit 1; }
sed 's/$/\r/' "$3" | cmp - "$work/unpacked/LICENSE.txt" ||
  { echo "LICENSE.txt is not LICENSE with CR LF line ends" >&2; exit 1; }
echo "zip: HIBIOPEN.EXE as built, and LICENSE.txt"
