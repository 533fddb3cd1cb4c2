#!/bin/sh
# The version is written by hand in CMakeLists.txt alone; the build makes the
# programs' and the Windows resources' from it. The texts that say it
# themselves must say the same, and each place that does not is named:
#
# - doc/changelog: its newest entry is this version's;
# - README.md, CONTRIBUTING.md, doc/ and po/: every "hibiopen 1.2.3",
#   "hibiopen_1.2.3" or "hibiopen-1.2.3" they hold (doc/changelog aside,
#   whose older entries keep their versions), among them what must be there:
#   - in every manual page (doc/hibiopen.1, doc/LANG/hibiopen.1), the .TH
#     line's "hibiopen VERSION", with the month of the newest changelog
#     entry as its date;
#   - in po/hibiopen.pot and each catalogue of po/LINGUAS, the
#     Project-Id-Version;
#   - in README.md, the three package files that scripts/release writes.
#
# It also checks that the build was configured from CMakeLists.txt as it is
# now, and the short form that the about box and the Windows version record
# show: MAJOR.MINORPATCH.
#
# Usage: version_consistency_test.sh SOURCE-DIR
# HIBIOPEN_VERSION ("1.2.3") and HIBIOPEN_SHORT_VERSION ("1.23"): the
# project's version, which ctest sets from CMakeLists.txt.
set -u
version=${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}
short_version=${HIBIOPEN_SHORT_VERSION:?is not set; ctest sets it from CMakeLists.txt}
cd "$1" || exit 1
failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

# A version as the texts write it, in an extended regular expression.
any='[0-9]+(\.[0-9]+)+'

echo "version: $version"
# A build configured before the version was changed would check the texts
# against the old one.
written=$(sed -n 's/^project(hibiopen VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ "$written" = "$version" ] ||
  fail "CMakeLists.txt says ${written:-no version}, the build was configured with $version: build again"
want_short=$(printf %s "$version" | sed -n 's/^\([0-9]*\)\.\([0-9]\)\.\([0-9]\)$/\1.\2\3/p')
[ "$short_version" = "$want_short" ] ||
  fail "the short version is '$short_version', not MAJOR.MINORPATCH of $version ('$want_short')"

# The changelog's newest entry: its heading, and the date of its trailer line,
# which is also every time stamp of the packages.
newest=$(sed -n '1s/^hibiopen (\([^)]*\)).*/\1/p' doc/changelog)
if [ "$newest" = "$version" ]; then
  echo "doc/changelog: newest entry $newest"
else
  fail "doc/changelog:1: the newest entry is '${newest:-(no heading)}', not $version"
fi
released=$(sed -n 's/^ -- .*  //p' doc/changelog | head -n 1)
[ -n "$released" ] || fail "doc/changelog: no trailer line with a date"

# The date that a manual page's .TH line gives, by language: the month and
# year of the release.
page_date() { # LANG
  case $1 in
    C) LC_ALL=C date -u -d "$released" '+%B %Y' ;;
    ja) date -u -d "$released" '+%Y年%-m月' ;;
    *) return 1 ;;
  esac
}
for page in doc/hibiopen.1 doc/*/hibiopen.1; do
  [ -f "$page" ] || continue
  language=C
  case $page in
    doc/*/hibiopen.1)
      language=${page#doc/}
      language=${language%/hibiopen.1}
      ;;
  esac
  # .TH TITLE SECTION "DATE" "SOURCE" "MANUAL": the date and the source are
  # the second and fourth fields between double quotes.
  th=$(grep -n '^\.TH ' "$page" | head -n 1)
  line=${th%%:*}
  date=$(printf %s "$th" | cut -d'"' -f2)
  source=$(printf %s "$th" | cut -d'"' -f4)
  # The version itself is judged with every other mention, below.
  printf %s "$source" | grep -qE "^hibiopen $any\$" ||
    fail "$page:${line:-1}: the .TH line names '$source', not 'hibiopen $version'"
  if [ -n "$released" ]; then
    if ! want_date=$(page_date "$language"); then
      fail "$page: no date format known for language $language (add it to page_date in $0)"
    elif [ "$date" = "$want_date" ]; then
      echo "$page: .TH date \"$date\""
    else
      fail "$page:${line:-1}: the .TH date is '$date', not '$want_date' (doc/changelog's newest entry)"
    fi
  fi
done

# The catalogues' headers.
for catalogue in po/hibiopen.pot $(grep -v '^#' po/LINGUAS | sed 's|.*|po/&.po|'); do
  header=$(grep -n '^"Project-Id-Version: ' "$catalogue" | head -n 1)
  id=$(printf %s "$header" | sed 's/^[0-9]*:"Project-Id-Version: \(.*\)\\n"$/\1/')
  printf %s "$id" | grep -qE "^hibiopen $any\$" ||
    fail "$catalogue:${header%%:*}: Project-Id-Version is '$id', not 'hibiopen $version'"
done

# The package files that README.md tells how to install, whatever their
# version (judged below).
while IFS='|' read -r pattern package; do
  grep -qE "$pattern" README.md || fail "README.md does not name $package"
done << EOF
hibiopen_${any}_amd64\.deb|hibiopen_${version}_amd64.deb
hibiopen-$any-1\.x86_64\.rpm|hibiopen-$version-1.x86_64.rpm
hibiopen-$any-win32\.zip|hibiopen-$version-win32.zip
EOF

# Every version that the texts give, wherever it is.
mentions=$(find README.md CONTRIBUTING.md doc po -type f ! -path doc/changelog |
  LC_ALL=C sort | xargs grep -nIoE "hibiopen[ _-]$any")
count=0
while IFS= read -r mention; do
  [ -n "$mention" ] || continue
  count=$((count + 1))
  given=$(printf %s "$mention" | sed 's/.*hibiopen[ _-]//')
  if [ "$given" != "$version" ]; then
    place=${mention%:hibiopen*}
    case $place in po/*) hint=" (scripts/update-po writes it)" ;; *) hint= ;; esac
    fail "$place: says ${mention##*:}, not $version$hint: $(sed -n "${place##*:}p" "${place%:*}")"
  fi
done << EOF
$mentions
EOF
echo "README.md, CONTRIBUTING.md, doc/, po/: $count mentions of a version"

if [ "$failures" -ne 0 ]; then
  echo "$failures version check(s) failed: the version is $version (CMakeLists.txt)" >&2
  exit 1
fi
echo "version: all checks passed"
