#!/bin/bash
# Ends of the menu that come from outside, on an X display (Xvfb): a
# hang-up signal on each of its screens, and another X client destroying
# its window (xdotool windowclose). Each ends the menu at once with status
# 0, as SIGTERM and closing the window do, and says nothing on stderr.
# Usage: xvfb_endings.sh DISC_DIR WORK_DIR
set -u
disc=$1
work=$2
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo import convert compare
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
fresh_work
start_xvfb 24

# The window's area of the screen now, into $1.
shoot_window() {
    import -window root "$work/root.png" 2>/dev/null
    crop_window "$work/root.png" "$1"
}

# Starts the menu, brings it to screen $1 (main, product or farewell) and
# waits until the window shows it.
start_on() {

    xdotool mousemove 5 5
    SDL_AUDIODRIVER=dummy "$program" 2>"$work/menu.err" &
    menu_pid=$!
    find_window 20
    [ "$1" = main ] && return 0
    # The main menu, drawn: the pointer is off the window, nothing is lit.
    for _ in $(seq 50); do
        shoot_window "$work/main.ppm"
        [ "$(convert "$work/main.ppm" -format '%[fx:maxima]' info:)" != 0 ] && break
        sleep 0.1
    done
    move_pointer_to 400 125
    if [ "$1" = product ]; then
        xdotool click 1
    else
        xdotool key Escape
    fi
    for _ in $(seq 50); do
        shoot_window "$work/now.ppm"
        [ "$(compare -metric AE "$work/now.ppm" "$work/main.ppm" null: 2>&1)" -gt 100000 ] && return 0
        sleep 0.1
    done
    fail "the menu did not leave its main screen for the $1 screen"
}

expect_clean_end() {
    local what=$1
    wait_exit "$menu_pid" 10
    menu_pid=""
    # shellcheck disable=SC2154 # set by wait_exit
    [ "$exit_status" = 0 ] || fail "$what: the menu ended with status $exit_status: $(cat "$work/menu.err")"
    [ ! -s "$work/menu.err" ] || fail "$what: the menu said: $(cat "$work/menu.err")"
    echo "$what: ended with 0"
}

for screen in main product farewell; do
    start_on "$screen"
    kill -HUP "$menu_pid"
    expect_clean_end "SIGHUP on the $screen screen"
done
for screen in main product; do
    start_on "$screen"
    # shellcheck disable=SC2154 # set by find_window
    xdotool windowclose "$wid"
    expect_clean_end "window destroyed on the $screen screen"
done
echo "PASS"
