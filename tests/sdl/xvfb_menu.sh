#!/bin/bash
# The menu as a person uses it: on an X display (Xvfb), driven with xdotool,
# every state compared pixel for pixel with what the headless backend
# renders for the same input; the hover sound captured by SDL's disk audio
# driver. A second run shows the palette display with no audio device.
# With DEPTH 8 the X screen itself is 8-bit PseudoColor: both runs show the
# palette display there, compared with the headless palette display. At
# DEPTH 15 and 16 the screen keeps 5 or 6 bits of each colour, so colours
# are compared that closely; at 30 bits to one level in 256.
# Usage: xvfb_menu.sh DISC_DIR WORK_DIR [DEPTH]
set -u
disc=$1
work=$2
depth=${3:-24}
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo xprop import convert compare
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
fresh_work
start_xvfb "$depth"
compare_fuzz=""
if [ "$depth" = 15 ] || [ "$depth" = 16 ]; then
    # SDL drops the low bits: up to 8 levels of 255 a colour, in all three.
    compare_fuzz=6%
elif [ "$depth" = 30 ]; then
    # The screen holds the nearest of 1024 levels; its shot, taken back to
    # 256, may come out one level lower.
    compare_fuzz=1%
fi
# The display the headless reference of the first run shows.
first_display=truecolor
if [ "$depth" = 8 ]; then
    first_display=palette
fi

# Starts the menu with the given environment and waits until it shows.
start_menu() {
    # The pointer starts outside where the window will be, as in the headless run.
    xdotool mousemove 5 5
    env "$@" "$program" 2>"$work/menu.err" &
    menu_pid=$!
    find_window 20
    expect_centred_window
    xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has no 32x32 icon"
    if [ "$depth" = 8 ]; then
        capture_wid=$wid
    fi
}

# Ends the menu: Esc shows the farewell, a click during it ends the program.
finish_menu() {
    local status
    wait_exit "$menu_pid" 10
    status=$exit_status
    menu_pid=""
    [ "$status" = 0 ] || fail "menu ended with status $status: $(cat "$work/menu.err")"
    ! grep -q "msgbox" "$work/menu.err" || fail "the menu reported a failure: $(cat "$work/menu.err")"
}

# ---- Run 1: true colour, sound to a file.
cat >"$work/script1.txt" <<SCRIPT
wait 300
shot $work/h_start.png
move 400 125
wait 200
shot $work/h_hover.png
down
wait 50
shot $work/h_pressed.png
up
wait 200
shot $work/h_product.png
key esc
wait 200
shot $work/h_farewell.png
down
up
SCRIPT
headless_reference "$work/script1.txt" AUTORUN_DISPLAY=$first_display

start_menu SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
expect_state start 10
move_pointer_to 400 125
expect_state hover 5
xdotool mousedown 1
expect_state pressed 5
xdotool mouseup 1
expect_state product 5
xdotool key Escape
expect_state farewell 5
xdotool click 1
finish_menu
# Silence is all zero bytes in the signed 16-bit format SDL opens.
[ -s "$work/sound.raw" ] || fail "the disk audio driver wrote nothing"
[ "$(tr -d '\000' <"$work/sound.raw" | head -c 4096 | wc -c)" -gt 0 ] || fail "the hover played only silence"
echo "sound: $(stat -c %s "$work/sound.raw") bytes written, not all silent"

# ---- Run 2: the palette display, and no audio device at all.
cat >"$work/script2.txt" <<SCRIPT
wait 300
shot $work/h_pal_start.png
move 400 125
wait 200
shot $work/h_pal_hover.png
key esc
wait 200
shot $work/h_pal_farewell.png
down
up
SCRIPT
headless_reference "$work/script2.txt" AUTORUN_DISPLAY=palette

start_menu AUTORUN_DISPLAY=palette SDL_AUDIODRIVER=nonexistent
expect_state pal_start 10
move_pointer_to 400 125
expect_state pal_hover 5
xdotool key Escape
expect_state pal_farewell 5
xdotool click 1
finish_menu
if [ "$depth" = 8 ]; then
    # Asking for true colour on an 8-bit screen still gives the palette display.
    start_menu AUTORUN_DISPLAY=truecolor SDL_AUDIODRIVER=nonexistent
    expect_state pal_start 10
    xdotool key Escape
    expect_state pal_farewell 5
    xdotool click 1
    finish_menu
fi
echo "PASS"
