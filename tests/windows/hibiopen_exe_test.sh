#!/bin/sh
# Checks of the shipped HIBIOPEN.EXE: a 32-bit GUI program for Windows 4.0
# that imports only system DLLs and carries its Japanese version record, its
# two 16-colour icons and its application manifest. (Its size is a goal of the benchmark, bench/run.)
#
# Usage: hibiopen_exe_test.sh HIBIOPEN.EXE OBJDUMP MANIFEST
# MANIFEST is the manifest that the build configured from
# res/hibiopen.manifest.in. HIBIOPEN_VERSION ("1.2.3") and
# HIBIOPEN_SHORT_VERSION ("1.23"): the project's version, which ctest sets
# from CMakeLists.txt.
set -u
version=${HIBIOPEN_VERSION:?is not set; ctest sets it from CMakeLists.txt}
short_version=${HIBIOPEN_SHORT_VERSION:?is not set; ctest sets it from CMakeLists.txt}
exe=$1
objdump=$2
manifest=$3

for tool in file wrestool icotool iconv od xmllint "$objdump"; do
  command -v "$tool" >/dev/null || { echo "the checks need $tool" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
work=$(mktemp -d "${TMPDIR:-/tmp}/hibiopen-exe-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Format.
kind=$(file -b "$exe")
echo "file: $kind"
case $kind in
  "PE32 executable (GUI) Intel 80386"*) ;;
  *) fail "not a 32-bit GUI program for Intel 80386: $kind" ;;
esac

# Subsystem and operating system versions, and imports.
"$objdump" -p "$exe" > "$work/headers" || fail "objdump cannot read the program"
major=$(awk '$1 == "MajorSubsystemVersion" { print $2 }' "$work/headers")
minor=$(awk '$1 == "MinorSubsystemVersion" { print $2 }' "$work/headers")
echo "subsystem version: $major.$minor"
[ "$major.$minor" = 4.0 ] || fail "subsystem version $major.$minor, not 4.0"
grep -q 'Subsystem.*(Windows GUI)' "$work/headers" || fail "not the Windows GUI subsystem"
os_major=$(awk '$1 == "MajorOSystemVersion" { print $2 }' "$work/headers")
os_minor=$(awk '$1 == "MinorOSystemVersion" { print $2 }' "$work/headers")
echo "operating system version: $os_major.$os_minor"
[ "$os_major.$os_minor" = 4.0 ] || fail "operating system version $os_major.$os_minor, not 4.0"
dlls=$(awk '/DLL Name:/ { print toupper($3) }' "$work/headers" | sort | tr '\n' ' ')
echo "imports: $dlls"
# The system DLLs of every Windows since 95, and no other: no C run time
# (msvcrt.dll is missing from early Windows 95, and Windows before XP SP2
# looks for a DLL that is not a known one in the current folder before the
# system folder).
[ "$dlls" = "GDI32.DLL KERNEL32.DLL OLE32.DLL SHELL32.DLL USER32.DLL " ] ||
  fail "imports $dlls, not exactly KERNEL32, USER32, GDI32, SHELL32 and OLE32"
case $dlls in
  *CRT*) fail "imports a C run time: $dlls" ;;
esac

# Every imported function, by name, is one that Windows 95 exports. A new
# import fails here until it is checked and added. Entries without a comment
# are documented for Windows 95; the others say why they are listed.
win95_exports='
KERNEL32.DLL ExitProcess
KERNEL32.DLL FileTimeToLocalFileTime
KERNEL32.DLL FileTimeToSystemTime
KERNEL32.DLL FindClose
KERNEL32.DLL FindFirstFileA
KERNEL32.DLL GetACP
KERNEL32.DLL GetCPInfo
KERNEL32.DLL GetCommandLineA
KERNEL32.DLL GetDriveTypeA
KERNEL32.DLL GetFullPathNameA
KERNEL32.DLL GetLastError
KERNEL32.DLL GetLocalTime
KERNEL32.DLL GetModuleHandleA
KERNEL32.DLL GetProcAddress
KERNEL32.DLL GetProcessHeap
KERNEL32.DLL GetVersion
KERNEL32.DLL HeapAlloc
KERNEL32.DLL HeapFree
KERNEL32.DLL IsValidCodePage
KERNEL32.DLL MultiByteToWideChar
KERNEL32.DLL SetErrorMode
USER32.DLL GetDC
USER32.DLL MessageBoxA
USER32.DLL MessageBoxW  # one of the few wide functions that Windows 95 implements
USER32.DLL ReleaseDC
GDI32.DLL EnumFontFamiliesExA  # new in Windows 95 and NT 4.0
SHELL32.DLL ShellExecuteExA  # new in Windows 95 and NT 4.0
OLE32.DLL CoInitialize
OLE32.DLL CoUninitialize
'
# The imports as "DLL FUNCTION" lines; an import by ordinal has no name.
awk '/DLL Name:/ { dll = toupper($3); next }
     dll != "" && /^\t[0-9a-f]+\t/ {
       if (NF >= 3 && $2 ~ /^[0-9]+$/) print dll, $3; else print dll, "(by ordinal)"
     }
     /^$/ { dll = "" }' "$work/headers" > "$work/imports"
[ -s "$work/imports" ] || fail "no imported functions found"
echo "imported functions: $(wc -l < "$work/imports")"
printf '%s\n' "$win95_exports" | awk 'NF >= 2 { print $1, $2 }' > "$work/win95-exports"
while read -r dll function; do
  grep -qxF "$dll $function" "$work/win95-exports" ||
    fail "imports $function from $dll, which is not in the list of Windows 95 exports"
done < "$work/imports"
# The request goes through ShellExecuteExA, which can ask the shell to finish
# before the program exits.
grep -qxF "SHELL32.DLL ShellExecuteExA" "$work/imports" || fail "ShellExecuteExA is not imported"
grep -qxF "SHELL32.DLL ShellExecuteA" "$work/imports" && fail "ShellExecuteA is still imported"

echo "size: $(wc -c < "$exe") bytes"

# Resources: every one in Japanese (0x0411 = 1041), except the manifest
# (type 24), which carries no language (0).
wrestool -l "$exe" > "$work/resources" || fail "wrestool cannot read the resources"
sed 's/^/  /' "$work/resources"
grep -v -- '--language=1041 ' "$work/resources" | grep -v -- '^--type=24 --name=1 --language=0 ' |
  grep . && fail "resources in a language other than Japanese (1041)"

# The application manifest: one, id 1 and language-neutral, exactly the file
# the resource script names.
[ "$(grep -c -- '^--type=24 ' "$work/resources")" = 1 ] ||
  fail "not exactly one manifest resource"
grep -q -- '^--type=24 --name=1 --language=0 ' "$work/resources" ||
  fail "no language-neutral manifest with id 1"
wrestool -x --raw -t 24 -n 1 "$exe" > "$work/manifest" 2>/dev/null
if cmp -s "$work/manifest" "$manifest"; then
  echo "manifest: $(wc -c < "$work/manifest") bytes, as in $(basename "$manifest")"
else
  fail "the manifest in the program differs from $manifest"
fi
# Its settings, each element found by its name in its own namespace: Windows
# reads an element only in the namespace it belongs to.
manifest_value() { # NAMESPACE ELEMENT [ATTRIBUTE]
  path="//*[local-name()='$2' and namespace-uri()='$1']"
  if [ $# -eq 3 ]; then
    xmllint --xpath "string($path/@$3)" "$work/manifest" 2>/dev/null
  else
    xmllint --xpath "string($path)" "$work/manifest" 2>/dev/null
  fi
}
check_setting() { # WHAT EXPECTED NAMESPACE ELEMENT [ATTRIBUTE]
  what=$1
  expected=$2
  shift 2
  value=$(manifest_value "$@")
  if [ "$value" = "$expected" ]; then
    echo "manifest $what: $value"
  else
    fail "manifest $what is '$value', not '$expected'"
  fi
}
asm_v1=urn:schemas-microsoft-com:asm.v1
smi=http://schemas.microsoft.com/SMI
xmllint --noout "$work/manifest" 2>/dev/null || fail "the manifest is not well-formed XML"
check_setting "ANSI code page" UTF-8 "$smi/2019/WindowsSettings" activeCodePage
# Per-monitor awareness of the second kind, under which Windows scales the
# message box itself, where Windows has it (10 1703 on), and system
# awareness before: under the first kind (Windows 8.1 to 10 1607) a process
# must rescale its windows itself, which a message box does not.
check_setting "DPI awareness (Windows 10 1607 and later)" 'PerMonitorV2, System' \
  "$smi/2016/WindowsSettings" dpiAwareness
check_setting "DPI awareness (Windows Vista to 10 1511)" true "$smi/2005/WindowsSettings" dpiAware
check_setting "execution level" asInvoker urn:schemas-microsoft-com:asm.v2 requestedExecutionLevel level
check_setting "UI access" false urn:schemas-microsoft-com:asm.v2 requestedExecutionLevel uiAccess
# The program's own identity, the root's first child: its name, and the
# project's version with a fourth part 0.
identity="/*[local-name()='assembly' and namespace-uri()='$asm_v1']"
identity="$identity/*[local-name()='assemblyIdentity' and namespace-uri()='$asm_v1']"
for pair in type=win32 name=HIBIOPEN version="$version.0"; do
  value=$(xmllint --xpath "string($identity/@${pair%%=*})" "$work/manifest" 2>/dev/null)
  [ "$value" = "${pair#*=}" ] || fail "manifest identity: ${pair%%=*} is '$value', not '${pair#*=}'"
done
echo "manifest identity: HIBIOPEN $(xmllint --xpath "string($identity/@version)" \
  "$work/manifest" 2>/dev/null)"
# The dependency on Common Controls 6.0, the second identity in the manifest.
controls="//*[local-name()='dependentAssembly' and namespace-uri()='$asm_v1']"
controls="$controls/*[local-name()='assemblyIdentity' and namespace-uri()='$asm_v1']"
for pair in type=win32 name=Microsoft.Windows.Common-Controls version=6.0.0.0 \
  publicKeyToken=6595b64144ccf1df processorArchitecture='*' language='*'; do
  value=$(xmllint --xpath "string($controls/@${pair%%=*})" "$work/manifest" 2>/dev/null)
  [ "$value" = "${pair#*=}" ] || fail "manifest Common Controls dependency: ${pair%%=*} is '$value'"
done
echo "manifest dependency: Common Controls $(xmllint --xpath "string($controls/@version)" \
  "$work/manifest" 2>/dev/null)"
# Windows Vista, 7, 8, 8.1 and 10/11, in that order.
supported=$(xmllint --xpath \
  "//*[local-name()='supportedOS' and namespace-uri()='urn:schemas-microsoft-com:compatibility.v1']/@Id" \
  "$work/manifest" 2>/dev/null | tr -d ' ' | sed 's/Id=//; s/"//g' | tr '\n' ' ')
expected_os="{e2011457-1546-43c5-a5fe-008deee3d3f0} {35138b9a-5d96-4fbd-8e2d-a2440225f93a} \
{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} {1f676c76-80e1-4239-95bb-83d0f6d0da78} \
{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a} "
if [ "$supported" = "$expected_os" ]; then
  echo "manifest supportedOS: Vista, 7, 8, 8.1, 10/11"
else
  fail "manifest supportedOS entries are '$supported'"
fi
# Windows XP and Server 2003 refuse to start a program whose manifest they
# cannot parse: every element of a newer block declares its namespace as the
# default one, never through a prefix.
prefixed=$(xmllint --xpath "count(//*[name() != local-name()])" "$work/manifest" 2>/dev/null)
[ "$prefixed" = 0 ] || fail "manifest elements with a namespace prefix: $prefixed"
grep -q 'xmlns:' "$work/manifest" && fail "the manifest declares a namespace prefix"

# Icons: groups 101 and 102, each one 32x32 image of 4 bits.
for group in 101 102; do
  grep -q -- "--type=14 --name=$group " "$work/resources" || fail "no icon group $group"
  wrestool -x -t 14 -n "$group" "$exe" > "$work/$group.ico" 2>/dev/null
  images=$(icotool -l "$work/$group.ico" 2>/dev/null)
  echo "icon group $group: $images"
  [ "$images" = "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ] ||
    fail "icon group $group is not one 32x32 image of 16 colours"
done

# Version record: its bytes in hex, searched for the fixed version numbers and
# each string of the Japanese Unicode block.
hex() { od -An -v -tx1 | tr -d ' \n'; }
utf16() { printf %s "$1" | iconv -f UTF-8 -t UTF-16LE | hex; }
wrestool -x --raw -t 16 "$exe" > "$work/version" 2>/dev/null
record=$(hex < "$work/version")
[ -n "$record" ] || fail "no version record"
# Signature, structure version, then the file and the product version: the
# project's version with a fourth part 0, each as two 32-bit little-endian
# numbers, MAJOR in the high half of the first and MINOR in its low half,
# PATCH and 0 in the second.
le16() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8)); }
part() { printf %s "$version" | cut -d. -f"$1"; }
numbers=$(le16 "$(part 2)")$(le16 "$(part 1)")$(le16 0)$(le16 "$(part 3)")
fixed=bd04effe00000100$numbers$numbers
case $record in
  *"$fixed"*) echo "version numbers: $version.0" ;;
  *) fail "file and product versions are not $version.0" ;;
esac
# Translation: language 0x0411, code page 1200 (Unicode).
case $record in
  *"$(utf16 Translation)0000"*"1104b004") ;;
  *) fail "no translation entry for 0x0411, Unicode" ;;
esac
case $record in
  *"$(utf16 041104B0)"*) ;;
  *) fail "no string block 041104B0" ;;
esac
check_string() { # KEY VALUE
  # The key, its terminator, padding to four bytes, the value and its
  # terminator.
  pattern="$(utf16 "$1")0000(0000)?$(utf16 "$2")0000"
  if printf %s "$record" | grep -Eq "$pattern"; then
    echo "version string $1: $2"
  else
    fail "version string $1 is not '$2'"
  fi
}
check_string Comments '今日の日付の ﾌｧｲﾙ を開く補助  HIBIOPEN'
check_string FileDescription HIBIOPEN
check_string InternalName HIBIOPEN
check_string ProductName HIBIOPEN
check_string OriginalFilename HIBIOPEN.EXE
check_string CompanyName 'HIBIOPEN developers'
# The version as the about box spells it, MAJOR.MINORPATCH.
check_string FileVersion "$short_version"
check_string ProductVersion "$short_version"
check_string LegalCopyright 'Copyright (C) HIBIOPEN developers'

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
