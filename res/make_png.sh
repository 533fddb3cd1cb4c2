#!/bin/sh
# Turns a pixel map into a PNG icon, each map pixel drawn as a square of
# SCALE by SCALE pixels (nearest neighbour), so that larger icons stay as
# crisp as the 32x32 one.
#
# Usage: make_png.sh MAP SCALE PNG
#
# The map is read by pixel_map.awk (see there): up to 16 colours, one
# transparent character, 32 rows of 32 characters. The PNG is an 8-bit
# indexed image: palette entry 0 is the transparent one, entries 1 and on are
# the map's colours in their order. Only sh, awk, od and gzip are needed:
# awk writes the rows and the Adler-32 sum of the zlib stream, gzip compresses
# them, and the CRC-32 of each PNG chunk is read from the trailer of gzip's
# output for the chunk's bytes (gzip and PNG use the same CRC-32).
set -eu
[ $# -eq 3 ] || { echo "usage: $0 MAP SCALE PNG" >&2; exit 2; }
map=$1
scale=$2
png=$3
case "$scale" in
  '' | *[!0-9]* | 0*) echo "$0: SCALE must be a whole number from 1" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the bytes given as octal escapes, one line of them at a time.
put_escapes() {
  while IFS= read -r line; do
    # shellcheck disable=SC2059 # the line is a format made only of octal escapes
    printf "$line"
  done
}

# Prints a number as four octal escapes, most significant byte first.
be32() {
  awk -v n="$1" 'BEGIN {
    printf "\\%03o\\%03o\\%03o\\%03o\n", int(n / 16777216) % 256, int(n / 65536) % 256,
      int(n / 256) % 256, n % 256 }'
}

# awk checks the map and writes, as lines of octal escapes: the palette (PLTE
# data), the transparency of each entry (tRNS data), then the image rows,
# each starting with filter type 0. Its last line is the Adler-32 sum of the
# rows.
awk -v scale="$scale" -v palette="$work/plte" -v alphas="$work/trns" -v image_rows="$work/rows" \
  -v adler="$work/adler" -f "$(dirname "$0")/pixel_map.awk" -f /dev/stdin "$map" << 'AWK'
function esc(value) { return sprintf("\\%03o", value) }
# The PNG palette index of a pixel: 0 is see-through, the map's colours follow.
function index_of(y, x) { return pixel(y, x) + 1 }
END {
  check_map()
  if (transparent == "") { FNR = 0; fail("no transparent character") }

  line = esc(0) esc(0) esc(0)
  for (i = 0; i < colours; i++)
    line = line esc(int(rgb[i] / 65536)) esc(int(rgb[i] / 256) % 256) esc(rgb[i] % 256)
  print line > palette
  # Entry 0 is see-through; entries after the last one listed are opaque.
  print esc(0) > alphas

  s1 = 1; s2 = 0
  for (y = 0; y < 32; y++) {
    line = esc(0)
    s2 = (s2 + s1) % 65521
    for (x = 1; x <= 32; x++) {
      v = index_of(y, x)
      for (k = 0; k < scale; k++) {
        line = line esc(v)
        s1 = (s1 + v) % 65521
        s2 = (s2 + s1) % 65521
      }
    }
    for (k = 0; k < scale; k++) {
      print line > image_rows
      # The repeated row adds its filter byte and pixels to the sum again.
      if (k + 1 < scale) {
        s2 = (s2 + s1) % 65521
        for (x = 1; x <= 32; x++) {
          v = index_of(y, x)
          for (j = 0; j < scale; j++) {
            s1 = (s1 + v) % 65521
            s2 = (s2 + s1) % 65521
          }
        }
      }
    }
  }
  printf "%.0f\n", s2 * 65536 + s1 > adler
}
AWK

put_escapes < "$work/rows" > "$work/rows.bin"
# A gzip file of this gzip -n is a 10-byte header, the raw deflate stream and
# an 8-byte trailer; a zlib stream is a 2-byte header (deflate, 32 KiB window,
# best compression), the same deflate stream and the Adler-32 sum.
gzip -9 -n -c < "$work/rows.bin" > "$work/rows.gz"
gz_size=$(wc -c < "$work/rows.gz")
{
  printf '\170\332'
  tail -c +11 "$work/rows.gz" | head -c $((gz_size - 18))
  be32 "$(cat "$work/adler")" | put_escapes
} > "$work/idat"

# chunk TYPE DATA-FILE: a PNG chunk, its length, type, data and CRC-32.
chunk() {
  be32 "$(wc -c < "$2")" | put_escapes
  { printf '%s' "$1"; cat "$2"; } > "$work/chunk"
  cat "$work/chunk"
  crc=$(gzip -c < "$work/chunk" | tail -c 8 | head -c 4 | od -An -tu1 |
    awk '{ for (i = NF; i >= 1; i--) n = n * 256 + $i } END { printf "%.0f\n", n }')
  be32 "$crc" | put_escapes
}

size=$((32 * scale))
{
  be32 "$size"
  be32 "$size"
  # 8 bits a pixel, colour type 3 (indexed), deflate, no filter choice, no
  # interlace.
  printf '\\010\\003\\000\\000\\000\n'
} | put_escapes > "$work/ihdr"
put_escapes < "$work/plte" > "$work/plte.bin"
put_escapes < "$work/trns" > "$work/trns.bin"
: > "$work/iend"
{
  printf '\211PNG\r\n\032\n'
  chunk IHDR "$work/ihdr"
  chunk PLTE "$work/plte.bin"
  chunk tRNS "$work/trns.bin"
  chunk IDAT "$work/idat"
  chunk IEND "$work/iend"
} > "$png.tmp"
mv "$png.tmp" "$png"
