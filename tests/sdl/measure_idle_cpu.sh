#!/bin/bash
# Measures what an idle menu costs: the CPU time the program uses over ten
# seconds on the main menu, under Xvfb, and the X server's share. A
# measurement for people to read, not a test: it asserts nothing.
# Usage: measure_idle_cpu.sh DISC_DIR WORK_DIR [SECONDS [DEPTH]]
set -u
disc=$1
work=$2
seconds=${3:-10}
depth=${4:-24}
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
rm -rf "$work"
mkdir -p "$work"
clean_environment
trap 'kill $menu_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null' EXIT
menu_pid=""
start_xvfb "$depth"
xdotool mousemove 5 5

cpu_ticks() { cut -d' ' -f14,15 "/proc/$1/stat" | tr ' ' '+' | bc; }

SDL_AUDIODRIVER=dummy "$program" 2>"$work/menu.err" &
menu_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name "^KAVRO SELVANTIS$" >/dev/null || fail "no window"
sleep 1
hz=$(getconf CLK_TCK)
m0=$(cpu_ticks "$menu_pid")
x0=$(cpu_ticks "$xvfb_pid")
sleep "$seconds"
m1=$(cpu_ticks "$menu_pid")
x1=$(cpu_ticks "$xvfb_pid")
echo "menu: $((m1 - m0)) ticks of 1/$hz s in $seconds s = $(echo "scale=2; 100 * ($m1 - $m0) / $hz / $seconds" | bc)% of one core"
echo "Xvfb: $((x1 - x0)) ticks of 1/$hz s in $seconds s = $(echo "scale=2; 100 * ($x1 - $x0) / $hz / $seconds" | bc)% of one core"
