#!/bin/bash
# The Windows disc as it is laid out: AUTORUN.INF, the demo disc's files
# below autorun\ (pictures, sound, menu.ini), and three Windows GUI
# programs that need only the system's DLLs, all built for one processor.
# AUTORUN.EXE also carries its version information, manifest and icon
# images (pe_resources.py).
# Usage: disc_layout.sh WINDOWS_DISC LINUX_DISC OBJDUMP ARCHITECTURE VERSION
# (ARCHITECTURE as objdump names the file format: pei-i386 or pei-x86-64;
# VERSION the project's, e.g. 1.0.0)
set -u
disc=$1
linux_disc=$2
objdump=$3
architecture=$4
version=$5
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$disc/AUTORUN.EXE" ] || fail "$disc/AUTORUN.EXE is missing: build the Windows disc first (scripts/build-windows)"
[ -d "$linux_disc/autorun" ] || fail "$linux_disc/autorun is missing: build the target demo-disc first"
disc=$(cd "$disc" && pwd)
linux_disc=$(cd "$linux_disc" && pwd)

# AUTORUN.INF: the section and its keys, CRLF line ends.
inf="$disc/AUTORUN.INF"
[ -f "$inf" ] || fail "$inf is missing"
[ "$(grep -c $'\r$' "$inf")" = "$(wc -l <"$inf")" ] || fail "AUTORUN.INF has lines without CRLF"
tr -d '\r' <"$inf" >"${TMPDIR:-/tmp}/autorun-inf.$$"
trap 'rm -f "${TMPDIR:-/tmp}/autorun-inf.$$"' EXIT
for line in "[autorun]" "open=AUTORUN.EXE" "icon=AUTORUN.EXE,0"; do
    grep -qxF "$line" "${TMPDIR:-/tmp}/autorun-inf.$$" || fail "AUTORUN.INF lacks the line $line"
done
grep -qx "label=..*" "${TMPDIR:-/tmp}/autorun-inf.$$" || fail "AUTORUN.INF has no label"
echo "AUTORUN.INF: [autorun] open=AUTORUN.EXE icon=AUTORUN.EXE,0 $(grep '^label=' "${TMPDIR:-/tmp}/autorun-inf.$$")"

# Everything below autorun\ is the demo disc's, file for file.
count=0
while IFS= read -r file; do
    cmp -s "$linux_disc/autorun/$file" "$disc/autorun/$file" || fail "autorun/$file differs from the demo disc's or is missing"
    count=$((count + 1))
done < <(cd "$linux_disc/autorun" && find . -type f | sed 's|^\./||' | sort)
[ "$count" -gt 0 ] || fail "the demo disc in $linux_disc has no files"
extra=$(cd "$disc/autorun" && find . -type f | sed 's|^\./||' | sort | comm -13 <(cd "$linux_disc/autorun" && find . -type f | sed 's|^\./||' | sort) -)
[ -z "$extra" ] || fail "files on the Windows disc that the demo disc lacks: $extra"
echo "autorun/: the demo disc's $count files"

# Each program: a GUI program (subsystem 2) importing system DLLs only
# (Windows compares DLL names without regard to case, and so do we).
allowed=" gdi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll winmm.dll "
for exe in AUTORUN.EXE Kavro/install.exe Tarnel/setup.exe; do
    [ -f "$disc/$exe" ] || fail "$exe is missing"
    headers=$("$objdump" -p "$disc/$exe") || fail "$exe is not a Windows program"
    grep -q "file format $architecture\$" <<<"$headers" ||
        fail "$exe is not $architecture: $(grep -o 'file format .*' <<<"$headers")"
    grep -q "^Subsystem[[:space:]]*00000002" <<<"$headers" || fail "$exe is not a GUI program"
    dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
    for dll in $dlls; do
        [[ $allowed == *" ${dll,,} "* ]] || fail "$exe needs $dll, which Windows does not ship"
    done
    echo "$exe: $architecture GUI program, $(stat -c %s "$disc/$exe") bytes, imports ${dlls//$'\n'/ }"
done
python3 "$(dirname "$0")/pe_resources.py" "$disc/AUTORUN.EXE" "${architecture#pei-}" "$version" ||
    fail "AUTORUN.EXE lacks what Windows shows of it"
echo "PASS"
