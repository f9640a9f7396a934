#!/bin/bash
# One menu at a time, on an X display (Xvfb): while the menu shows a
# product's screen under another window, a second start of the same disc's
# menu shows nothing, ends with status 0 and brings the first menu to the
# front with the input focus, which still shows the product's screen pixel
# for pixel and goes on as before.
# Usage: xvfb_second_start.sh DISC_DIR WORK_DIR
set -u
disc=$1
work=$2
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo xwininfo xmessage import convert compare
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
fresh_work
cover_pid=""
trap 'end_children; [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null' EXIT
start_xvfb 24

cat >"$work/script.txt" <<SCRIPT
wait 300
shot $work/h_start.png
move 400 125
down
up
wait 200
shot $work/h_product.png
key esc
wait 200
shot $work/h_farewell.png
SCRIPT
headless_reference "$work/script.txt"

xdotool mousemove 5 5
"$program" 2>"$work/menu.err" &
menu_pid=$!
find_window 20
expect_state start 10
move_pointer_to 400 125
xdotool click 1
expect_state product 5

cover_menu
expect_second_start "$program"
expect_state product 5

# The first menu goes on as before.
xdotool key Escape
expect_state farewell 5
xdotool click 1
wait_exit "$menu_pid" 10
status=$exit_status
menu_pid=""
[ "$status" = 0 ] || fail "the first menu ended with status $status: $(cat "$work/menu.err")"
echo "PASS"
