#!/bin/sh
# The version is written by hand in CMakeLists.txt alone, and the release's
# date in doc/changelog: the build makes the programs', the Windows
# resources', the packages' and the manual pages' from them. What is left to
# check, each place that is wrong named:
#
# - doc/changelog: its newest entry is this version's;
# - po/hibiopen.pot and each catalogue of po/LINGUAS: the Project-Id-Version,
#   which scripts/update-po writes;
# - the manual pages (doc/hibiopen.1, doc/LANG/hibiopen.1) leave the version
#   and the date to the build, and the build's pages (BUILD-DIR/man/) say
#   this version, with the month of the newest changelog entry as their
#   date;
# - README.md, CONTRIBUTING.md and doc/ write no version by hand (no
#   "hibiopen 1.2.3", "hibiopen_1.2.3" or "hibiopen-1.2.3"; doc/changelog
#   aside, whose older entries keep their versions), and README.md names the
#   three package files that scripts/release writes without it.
#
# It also checks that the build was configured from CMakeLists.txt as it is
# now, and the short form that the about box and the Windows version record
# show: MAJOR.MINORPATCH.
#
# Usage: version_consistency_test.sh SOURCE-DIR BUILD-DIR
# HIBIOPEN_VERSION ("1.2.3") and HIBIOPEN_SHORT_VERSION ("1.23"): the
# project's version, which ctest sets from CMakeLists.txt.
set -u
version=${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}
short_version=${HIBIOPEN_SHORT_VERSION:?is not set; ctest sets it from CMakeLists.txt}
build=$(realpath "$2") || exit 1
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
  # the second and fourth fields between double quotes. The source's are the
  # build's to fill in.
  th=$(grep -n '^\.TH ' "$page" | head -n 1)
  line=${th%%:*}
  date=$(printf %s "$th" | cut -d'"' -f2)
  source=$(printf %s "$th" | cut -d'"' -f4)
  [ "$date" = @HIBIOPEN_MANUAL_DATE@ ] ||
    fail "$page:${line:-1}: the .TH date is '$date', not @HIBIOPEN_MANUAL_DATE@, which the build fills in"
  [ "$source" = "hibiopen @PROJECT_VERSION@" ] ||
    fail "$page:${line:-1}: the .TH line names '$source', not 'hibiopen @PROJECT_VERSION@', which the build fills in"
  # The page that the build made of it.
  built=$build/man/${page#doc/}
  if [ ! -f "$built" ]; then
    fail "$page: the build made no $built"
    continue
  fi
  th=$(grep '^\.TH ' "$built" | head -n 1)
  date=$(printf %s "$th" | cut -d'"' -f2)
  source=$(printf %s "$th" | cut -d'"' -f4)
  [ "$source" = "hibiopen $version" ] || fail "$built: the .TH line names '$source', not 'hibiopen $version'"
  if [ -n "$released" ]; then
    if ! want_date=$(page_date "$language"); then
      fail "$page: no date format known for language $language (add it to page_date in $0)"
    elif [ "$date" = "$want_date" ]; then
      echo "$built: .TH date \"$date\", hibiopen $version"
    else
      fail "$built: the .TH date is '$date', not '$want_date' (doc/changelog's newest entry)"
    fi
  fi
  grep -q '@[A-Z_]*@' "$built" && fail "$built: left unfilled: $(grep -o '@[A-Z_]*@' "$built" | head -n 1)"
done

# The catalogues' headers.
for catalogue in po/hibiopen.pot $(grep -v '^#' po/LINGUAS | sed 's|.*|po/&.po|'); do
  header=$(grep -n '^"Project-Id-Version: ' "$catalogue" | head -n 1)
  id=$(printf %s "$header" | sed 's/^[0-9]*:"Project-Id-Version: \(.*\)\\n"$/\1/')
  printf %s "$id" | grep -qE "^hibiopen $any\$" ||
    fail "$catalogue:${header%%:*}: Project-Id-Version is '$id', not 'hibiopen $version'"
done

# The package files that README.md tells how to install, named without their
# version, which would go stale at the next release.
for package in 'dist/hibiopen_*_amd64.deb' 'dist/hibiopen-*-1.x86_64.rpm' 'dist/hibiopen-*-win32.zip'; do
  grep -qF "$package" README.md || fail "README.md does not name $package"
done

# Every version that the texts give: the catalogues' must be this one; the
# others must not be there at all.
mentions=$(find README.md CONTRIBUTING.md doc po -type f ! -path doc/changelog |
  LC_ALL=C sort | xargs grep -nIoE "hibiopen[ _-]$any")
count=0
while IFS= read -r mention; do
  [ -n "$mention" ] || continue
  count=$((count + 1))
  given=$(printf %s "$mention" | sed 's/.*hibiopen[ _-]//')
  place=${mention%:hibiopen*}
  case $place in
    po/*)
      [ "$given" = "$version" ] ||
        fail "$place: says ${mention##*:}, not $version (scripts/update-po writes it): $(sed -n "${place##*:}p" "${place%:*}")"
      ;;
    *) fail "$place: says ${mention##*:} by hand; write it without the version, or let the build fill it in: $(sed -n "${place##*:}p" "${place%:*}")" ;;
  esac
done << EOF
$mentions
EOF
echo "po/: $count mentions of a version"

if [ "$failures" -ne 0 ]; then
  echo "$failures version check(s) failed: the version is $version (CMakeLists.txt)" >&2
  exit 1
fi
echo "version: all checks passed"
