#!/bin/sh
# A reproducible HIBIOPEN.EXE: two builds from the same sources, copied to two
# folders of different names and built in two other folders, give the same
# bytes, and the same as the EXE of this build folder.
#
# Usage: reproducible_exe_test.sh SOURCE-DIR SCRATCH-DIR BUILT-EXE
set -u
source=$1
scratch=$2
built=$3

rm -rf "$scratch"
mkdir -p "$scratch" || exit 1
trap 'rm -rf "$scratch"' EXIT

# build NAME: copies the sources to NAME-source and builds HIBIOPEN.EXE alone
# in NAME-build.
build() {
  copy=$scratch/$1-source
  mkdir "$copy" &&
    cp -R "$source/CMakeLists.txt" "$source/LICENSE" "$source/cmake" "$source/src" "$source/res" \
      "$source/doc" "$copy/" || return 1
  echo "building in $scratch/$1-build"
  cmake -S "$copy" -B "$scratch/$1-build" -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DHIBIOPEN_BUILD_TESTS=OFF > "$scratch/$1.log" 2>&1 &&
    cmake --build "$scratch/$1-build" --target hibiopen_exe -j2 >> "$scratch/$1.log" 2>&1 ||
    { cat "$scratch/$1.log" >&2; return 1; }
}
build a || exit 1
build second-with-a-longer-name || exit 1

first=$scratch/a-build/HIBIOPEN.EXE
second=$scratch/second-with-a-longer-name-build/HIBIOPEN.EXE
failures=0
for exe in "$second" "$built"; do
  if cmp "$first" "$exe" > /dev/null; then
    echo "same bytes: $exe"
  else
    echo "FAIL: $exe differs from $first; differing bytes (offset, values in octal):" >&2
    cmp -l "$first" "$exe" | head -n 20 >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "HIBIOPEN.EXE: $(wc -c < "$first") bytes, sha256 $(sha256sum < "$first" | cut -d' ' -f1)"
