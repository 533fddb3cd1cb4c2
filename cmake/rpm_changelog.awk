# The %changelog of the RPM, made from doc/changelog (a Debian changelog):
# each entry becomes a heading "* Sat Dec 12 2026 NAME <MAIL> - VERSION-RELEASE"
# (NAME alone where the trailer gives no address)
# from its version and its trailer line, and its items follow, each "  * "
# turned into "- ".
#
# Usage: awk -v release=RELEASE -f rpm_changelog.awk CHANGELOG
/^[^ ]/ {
  version = $2
  gsub(/[()]/, "", version)
  items = 0
  next
}
/^  \* / { item[++items] = "- " substr($0, 5); next }
/^    [^ ]/ && items > 0 { item[items] = item[items] "\n  " substr($0, 5); next }
/^ -- / {
  # " -- NAME <MAIL>  Sat, 12 Dec 2026 15:00:00 +0000", or without "<MAIL>"
  split($0, parts, "  ")
  who = substr(parts[1], 5)
  split(parts[2], date, " ")
  sub(/,$/, "", date[1])
  if (entries++ > 0) print ""
  printf "* %s %s %s %s %s - %s-%s\n", date[1], date[3], date[2], date[4], who, version, release
  for (i = 1; i <= items; i++) print item[i]
}
