#!/bin/sh
# Turns a pixel map into a 32x32, 16-colour Windows icon file.
#
# Usage: make_ico.sh MAP ICO
#
# The map is read by pixel_map.awk (see there); its palette needs black. The
# icon holds one 4-bit image with its transparency mask; see-through pixels
# carry black in the image, so the mask alone decides what shows.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 MAP ICO" >&2; exit 2; }
map=$1
ico=$2

# awk checks the map and writes the icon's bytes as octal escapes, a row of
# the image per line, which printf then turns into bytes.
escapes=$(awk -f "$(dirname "$0")/pixel_map.awk" -f /dev/stdin "$map" << 'AWK'
function byte(value) { out = out sprintf("\\%03o", value % 256) }
function word(value) { byte(value); byte(int(value / 256)) }
function dword(value) { word(value % 65536); word(int(value / 65536)) }
END {
  check_map()
  black = -1
  for (i = 0; i < colours; i++) if (rgb[i] == 0) { black = i; break }
  if (black < 0) { FNR = 0; fail("the palette needs black for see-through pixels") }

  # Icon directory: one 32x32 image of 16 colours, 4 bits per pixel.
  image_size = 40 + 16 * 4 + 32 * 16 + 32 * 4
  word(0); word(1); word(1)
  byte(32); byte(32); byte(16); byte(0); word(1); word(4); dword(image_size); dword(22)
  # Bitmap header: the height counts the image and the mask.
  dword(40); dword(32); dword(64); word(1); word(4); dword(0)
  dword(32 * 16 + 32 * 4); dword(0); dword(0); dword(16); dword(0)
  # Palette: blue, green, red, zero; unused entries black.
  for (i = 0; i < 16; i++) {
    v = i < colours ? rgb[i] : 0
    byte(v % 256); byte(int(v / 256) % 256); byte(int(v / 65536)); byte(0)
  }
  print out; out = ""
  # Image rows bottom up, two pixels a byte, the left one in the high half.
  for (y = 31; y >= 0; y--) {
    for (x = 1; x <= 32; x += 2) {
      v = 0
      for (k = 0; k < 2; k++) {
        n = pixel(y, x + k)
        v = v * 16 + (n < 0 ? black : n)
      }
      byte(v)
    }
    print out; out = ""
  }
  # Mask rows bottom up, a bit a pixel, set where the pixel is see-through.
  for (y = 31; y >= 0; y--) {
    for (x = 1; x <= 32; x += 8) {
      v = 0
      for (k = 0; k < 8; k++) v = v * 2 + (pixel(y, x + k) < 0)
      byte(v)
    }
    print out; out = ""
  }
}
AWK
)

tmp=$ico.tmp
: > "$tmp"
printf '%s\n' "$escapes" | while IFS= read -r line; do
  # shellcheck disable=SC2059 # the line is a format made only of octal escapes
  printf "$line" >> "$tmp"
done
mv "$tmp" "$ico"
