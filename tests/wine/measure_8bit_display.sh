#!/bin/bash
# What AUTORUN.EXE looks like under Wine on an 8-bit (PseudoColor) X display:
# the window's colormap, and the window's area as the screen shows it (the
# root window) and as the window's own colormap gives it, each against the
# headless backend's palette display. A measurement for people to read, not
# a test: it asserts nothing.
# Usage: measure_8bit_display.sh WINDOWS_DISC LINUX_PROGRAM WINE WINESERVER PREFIX WORK_DIR
set -u
disc=$1
linux_program=$2
wine=$3
wineserver=$4
prefix=$5
work=$6
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/../sdl/menu_common.sh"
# shellcheck source=tests/wine/wine_common.sh
. "$(dirname "$0")/wine_common.sh"

need_tools Xvfb xdotool xdpyinfo xwininfo import convert compare
[ -f "$disc/AUTORUN.EXE" ] || fail "$disc/AUTORUN.EXE is missing: build the Windows disc first (scripts/build-windows)"
fresh_work
wine_environment
reference_beside "$disc"
start_xvfb 8
echo "display: $(xdpyinfo | sed -n 's/^ *class: *//p' | head -n1), depth $(xdpyinfo | sed -n 's/^ *depth of root window: *//p')"
setup_prefix

printf "%s\n" "wait 300" "move 20 20" "wait 200" "shot $work/h_palette.png" "key esc" "wait 200" "down" "up" >"$work/script.txt"
headless_reference "$work/script.txt" AUTORUN_DISPLAY=palette

launch_autorun_exe
find_window 60
move_pointer_to 20 20
crop_window "$work/h_palette.png" "$work/want.ppm"

# The window is drawn once the capture through its colormap stops changing.
previous=""
for _ in $(seq 50); do
    import -window "$wid" "$work/window.ppm" 2>/dev/null
    current=$(md5sum <"$work/window.ppm")
    [ "$current" = "$previous" ] && [ "$(convert "$work/window.ppm" -format %k info:)" -gt 2 ] && break
    previous=$current
    sleep 0.2
done
import -window root "$work/root.png" 2>/dev/null
crop_window "$work/root.png" "$work/root.ppm"

colours() { convert "$1" -format %k info:; }
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
echo "window's colormap: $(xwininfo -id "$wid" | sed -n 's/^ *Colormap: *//p')"
echo "headless palette display: $(colours "$work/want.ppm") colours"
echo "Wine, the screen (root window): $(colours "$work/root.ppm") colours, $(differing "$work/root.ppm" "$work/want.ppm") pixels differ"
echo "Wine, through the window's own colormap: $(colours "$work/window.ppm") colours, $(differing "$work/window.ppm" "$work/want.ppm") pixels differ"
echo "  its colours: $(convert "$work/window.ppm" -unique-colors -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr '\n' ' ')"
