#!/bin/bash
# Every ELF file on a disc starts on any x86-64 desktop since Debian 11 and
# Ubuntu 20.04: it asks for glibc 2.31 at most, and names in NEEDED only
# what every such desktop has, or a file that the disc itself carries.
# Prints each file's highest glibc version and its NEEDED list.
# Usage: elf_baseline.sh DISC_DIR
set -u
disc=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v readelf >/dev/null || fail "readelf is not installed (Debian package binutils)"
[ -d "$disc" ] || fail "$disc is missing: run scripts/build-release first"

baseline=2.31
everywhere="libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 ld-linux-x86-64.so.2 libX11.so.6 libXext.so.6"
# Whether version $1 is newer than $2 (dotted numbers).
newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n1)" = "$1" ]
}

elves=()
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] && elves+=("$file")
done < <(find "$disc" -type f -print0)
[ "${#elves[@]}" -gt 0 ] || fail "no ELF file on $disc"
carried=$(for f in "${elves[@]}"; do basename "$f"; done)

faults=0
for file in "${elves[@]}"; do
    name=${file#"$disc"/}
    highest=$(readelf --version-info --wide "$file" | sed -n 's/.*Name: GLIBC_\([0-9.]*\).*/\1/p' | sort -uV | tail -n1)
    needed=$(readelf --dynamic --wide "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    echo "$name: GLIBC_${highest:-none}; NEEDED: $(echo "$needed" | tr '\n' ' ')"
    if [ -n "$highest" ] && newer "$highest" "$baseline"; then
        echo "  needs glibc $highest, newer than $baseline" >&2
        faults=$((faults + 1))
    fi
    for lib in $needed; do
        case " $everywhere " in *" $lib "*) continue ;; esac
        if ! grep -qxF "$lib" <<<"$carried"; then
            echo "  needs $lib, which neither every desktop nor the disc has" >&2
            faults=$((faults + 1))
        fi
    done
    readelf --file-header "$file" | grep -q 'Machine:.*X86-64' || {
        echo "  is not an x86-64 file" >&2
        faults=$((faults + 1))
    }
done
# The SDL2 the disc carries loads each back-end at run time, by name.
for file in "${elves[@]}"; do
    case $(basename "$file") in libSDL2-2.0.so.*) ;; *) continue ;; esac
    for backend in libX11.so.6 libwayland-client.so.0 libpulse-simple.so.0 libpipewire-0.3.so.0 libasound.so.2; do
        grep -qaF "$backend" "$file" || {
            echo "  ${file#"$disc"/} does not load $backend at run time" >&2
            faults=$((faults + 1))
        }
    done
    echo "${file#"$disc"/}: loads X11, Wayland, PulseAudio, PipeWire and ALSA at run time"
done
[ "$faults" = 0 ] || fail "$faults faults in the ELF files of $disc"
echo "PASS: ${#elves[@]} ELF files"
