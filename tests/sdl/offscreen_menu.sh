#!/bin/bash
# The SDL backend without any X server: SDL's offscreen video driver runs
# the menu, which stays up until SIGTERM asks it to close. Without a video
# driver the program refuses to start and says how to run without a display.
# Usage: offscreen_menu.sh DISC_DIR WORK_DIR
set -u
disc=$1
work=$2
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
rm -rf "$work"
mkdir -p "$work"
clean_environment
unset DISPLAY

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" 2>"$work/menu.err" &
menu_pid=$!
trap 'kill $menu_pid 2>/dev/null' EXIT
sleep 1.5
kill -0 "$menu_pid" 2>/dev/null || fail "the menu did not stay up: $(cat "$work/menu.err")"
kill -TERM "$menu_pid"
wait_exit "$menu_pid" 15
status=$exit_status
[ "$status" = 0 ] || fail "after SIGTERM the menu ended with status $status: $(cat "$work/menu.err")"
echo "offscreen: ran, closed on SIGTERM with status 0"

# No display and no driver asked for: exit status 1 and a one-line hint
# (SDL's own fallback to its invisible drivers does not count as a display).
(unset SDL_VIDEODRIVER WAYLAND_DISPLAY; exec "$program") 2>"$work/nodisplay.err"
status=$?
[ "$status" = 1 ] || fail "without a display the menu ended with status $status"
{ grep -q "AUTORUN_BACKEND=headless" "$work/nodisplay.err" && grep -q "SDL_VIDEODRIVER=offscreen" "$work/nodisplay.err"; } ||
    fail "without a display the message does not say how to run: $(cat "$work/nodisplay.err")"
[ "$(wc -l <"$work/nodisplay.err")" = 1 ] || fail "without a display stderr is not one line: $(cat "$work/nodisplay.err")"
echo "no display: $(head -n1 "$work/nodisplay.err")"

# A bad AUTORUN_DISPLAY is refused as the headless backend refuses it:
# status 2 and the same line, before any window opens.
for backend in sdl headless; do
    AUTORUN_BACKEND=$backend AUTORUN_DISPLAY=Palette SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$program" 2>"$work/display-$backend.err" &
    menu_pid=$!
    wait_exit "$menu_pid" 15
    [ "$exit_status" = 2 ] || fail "AUTORUN_BACKEND=$backend with AUTORUN_DISPLAY=Palette ended with $exit_status"
done
cmp -s "$work/display-sdl.err" "$work/display-headless.err" ||
    fail "the backends refuse AUTORUN_DISPLAY=Palette differently: $(cat "$work/display-sdl.err" "$work/display-headless.err")"
grep -q 'AUTORUN_DISPLAY must be palette or truecolor, not "Palette"' "$work/display-sdl.err" ||
    fail "the refusal does not name the variable: $(cat "$work/display-sdl.err")"
echo "bad display: $(head -n1 "$work/display-sdl.err")"
echo "PASS"
