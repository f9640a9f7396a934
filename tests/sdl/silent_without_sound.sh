#!/bin/bash
# A machine without a sound device: the menu shows, plays its hover sound
# into nothing and says nothing on stderr (ALSA's library would print its
# own lines there while SDL looks for a device). SDL picks its sound driver
# itself, as on a user's machine; PulseAudio and PipeWire find no server.
# Usage: silent_without_sound.sh DISC_DIR WORK_DIR
set -u
disc=$1
work=$2
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo
program="$disc/autorun-menu"
[ -x "$program" ] || fail "$program is missing: build the target demo-disc first"
if ls /dev/snd/pcmC*p >/dev/null 2>&1; then
    echo "SKIP: this machine has a sound device (/dev/snd); the test needs one without"
    exit 77
fi
# Without libasound SDL never reaches ALSA, and there is nothing to test.
ldconfig -p | grep -q 'libasound\.so\.2 ' || fail "libasound.so.2 is missing (Debian package libasound2)"
fresh_work
start_xvfb 24
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/runtime/none" "$program" 2>"$work/menu.err" &
menu_pid=$!
find_window 20
# The hover plays the sound: SDL opens its audio now.
move_pointer_to 400 125
sleep 1
xdotool key Escape
sleep 0.5
xdotool click 1
wait_exit "$menu_pid" 10
status=${exit_status:?}
menu_pid=""
[ "$status" = 0 ] || fail "the menu ended with status $status: $(cat "$work/menu.err")"
[ ! -s "$work/menu.err" ] || fail "stderr is not empty ($(wc -l <"$work/menu.err") lines): $(cat "$work/menu.err")"
echo "PASS"
