# Reads and checks a pixel map, the text form of the program's icons. Loaded
# with awk -f before the file that writes an image format in its END block
# (make_ico.sh, make_png.sh).
#
# The map: blank lines, lines starting with '#' and, on the lines before the
# pixels, a '#' and what follows it are comments.
#   colour C RRGGBB   a palette entry: the character C stands for that colour;
#                     at most 16 entries, in palette order
#   transparent C     the character C stands for see-through pixels
#   pixels            followed by 32 rows of 32 characters, top row first
#
# What it leaves for the END block: colours, the number of palette entries;
# rgb[0..colours-1], each entry's colour as a number 0xRRGGBB; slot[C], the
# palette index of the colour character C; transparent, the see-through
# character ("" when none); row[0..31], the pixel rows. An END block starts
# with check_map(), which ends the run when the map is wrong.

function fail(message) {
  if (FNR) printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  else printf "%s: %s\n", FILENAME, message > "/dev/stderr"
  failed = 1
  exit 1
}
function hexval(text,    i, v) {
  v = 0
  for (i = 1; i <= length(text); i++) v = v * 16 + index("0123456789abcdef", substr(tolower(text), i, 1)) - 1
  return v
}
# The palette index of the pixel at column x (from 1) of row y (from 0), or
# -1 for a see-through one.
function pixel(y, x,    c) {
  c = substr(row[y], x, 1)
  if (c == transparent) return -1
  if (!(c in slot)) { FNR = 0; fail("row " y + 1 ": unknown pixel character " c) }
  return slot[c]
}
function check_map() {
  if (failed) exit 1
  if (rows != 32) { FNR = 0; fail("expected 32 rows, found " rows) }
  if (transparent in slot) { FNR = 0; fail("the transparent character is also a colour") }
}
BEGIN { colours = 0; rows = 0; in_pixels = 0; transparent = "" }
/^#/ || /^[ \t]*$/ { next }
!in_pixels { sub(/[ \t]*#.*$/, ""); if ($0 ~ /^[ \t]*$/) next }
in_pixels {
  if (length($0) != 32) fail("a row needs 32 characters, not " length($0))
  if (rows == 32) fail("more than 32 rows")
  row[rows++] = $0
  next
}
$1 == "colour" {
  if (NF != 3 || length($2) != 1 || $3 !~ /^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$/)
    fail("expected: colour C RRGGBB")
  if (colours == 16) fail("more than 16 colours")
  if ($2 in slot) fail("colour character " $2 " given twice")
  slot[$2] = colours
  rgb[colours++] = hexval($3)
  next
}
$1 == "transparent" {
  if (NF != 2 || length($2) != 1) fail("expected: transparent C")
  transparent = $2
  next
}
$1 == "pixels" { in_pixels = 1; next }
{ fail("unknown line") }
