#!/bin/bash
# A display that opens but cannot show the menu (an 8-bit screen whose
# default visual is StaticColor: no SDL renderer, and no colormap of our
# own): the program says so in one line on stderr and exits 1, rather than
# running on invisibly.
# Usage: xvfb_unshowable.sh DISC_DIR WORK_DIR
set -u
disc=$1
work=$2
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdpyinfo
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
fresh_work
# -cc 2: the default visual of the screen is StaticColor.
start_xvfb 8 -cc 2

SDL_AUDIODRIVER=dummy "$program" 2>"$work/menu.err" &
menu_pid=$!
wait_exit "$menu_pid" 30
status=$exit_status
menu_pid=""
[ "$status" = 1 ] || fail "the menu ended with status $status, not 1: $(cat "$work/menu.err")"
lines=$(wc -l <"$work/menu.err")
[ "$lines" = 1 ] || fail "stderr holds $lines lines, not one: $(cat "$work/menu.err")"
grep -q "^autorun: .*nothing can be shown" "$work/menu.err" || fail "stderr does not say why: $(cat "$work/menu.err")"
echo "said: $(cat "$work/menu.err")"
echo "PASS"
