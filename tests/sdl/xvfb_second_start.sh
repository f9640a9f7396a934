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
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo xwininfo xmessage import convert compare
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
fresh_work
cover_pid=""
trap 'end_children; [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null' EXIT
start_xvfb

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
first_wid=$wid
expect_state start 10
xdotool mousemove $(client_to_screen 400 125)
xdotool click 1
expect_state product 5

# Another program's window over the menu, as a file manager's would be.
xmessage -title "over the menu" -geometry 300x200+$((win_x + 100))+$((win_y + 100)) "over the menu" 2>/dev/null &
cover_pid=$!
cover=""
for _ in $(seq 100); do
    cover=$(xdotool search --name "^over the menu\$" 2>/dev/null | head -n1)
    [ -n "$cover" ] && break
    sleep 0.1
done
[ -n "$cover" ] || fail "the covering window did not show"
# xwininfo lists the root's children from the top of the stack down.
stack_position() {
    xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' ' | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1
}
[ "$(stack_position "$cover")" -lt "$(stack_position "$first_wid")" ] || fail "the covering window is not over the menu"
# The user clicked it, then started the disc's menu again.
xdotool windowfocus "$cover"

started=$(date +%s%N)
"$program" >"$work/second.out" 2>"$work/second.err" &
second_pid=$!
wait_exit "$second_pid" 20
[ "$exit_status" = 0 ] || fail "the second start ended with status $exit_status: $(cat "$work/second.err")"
echo "second start: ended with status 0 after $((($(date +%s%N) - started) / 1000000)) ms"
windows=$(xdotool search --name "^KAVRO SELVANTIS\$" | sort -u)
[ "$windows" = "$first_wid" ] || fail "windows titled KAVRO SELVANTIS: ${windows//$'\n'/ }, not the first menu's alone"
echo "second start: one window with the title, the first menu's"
for _ in $(seq 100); do
    [ "$(stack_position "$first_wid")" -lt "$(stack_position "$cover")" ] && break
    sleep 0.1
done
[ "$(stack_position "$first_wid")" -lt "$(stack_position "$cover")" ] || fail "the first menu was not brought to the front"
[ "$(xdotool getwindowfocus)" = "$first_wid" ] || fail "the first menu did not get the input focus"
echo "second start: the first menu came to the front and has the input focus"
kill -0 "$menu_pid" 2>/dev/null || fail "the first menu ended"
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
