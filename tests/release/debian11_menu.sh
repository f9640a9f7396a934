#!/bin/bash
# The release's demo disc on a bare Debian 11 desktop: a system made with
# debootstrap that has libX11 and libXext and nothing else of a desktop (no
# SDL2, no libpng, no sound library). The disc's autorun.sh shows the menu on
# this machine's Xvfb, which the system reaches through the X server's
# abstract socket; xdotool drives it from outside, and every state equals,
# pixel for pixel, the shot that the disc's own menu takes on its headless
# backend in the same system. Install starts the Linux stand-in installer in
# its folder. Without libX11, autorun.sh ends non-zero and says why.
# Needs root (chroot); the system is made once and kept in ROOT_DIR.
# Usage: debian11_menu.sh DISC_DIR WORK_DIR ROOT_DIR DEBIAN_ROOT_SCRIPT
set -u
release_disc=$1
work=$2
root=$3
debian_root=$4
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/../sdl/menu_common.sh"

need_tools Xvfb xdotool xdpyinfo import convert compare chroot unshare
[ "$(id -u)" = 0 ] || fail "this test needs root (chroot into the Debian 11 system)"
[ -x "$release_disc/autorun.sh" ] || fail "$release_disc/autorun.sh is missing: run scripts/build-release first"
"$debian_root" "$root" bullseye libx11-6 libxext6 || fail "could not make the Debian 11 system in $root"

# A command in the system, with a /proc of its own (the dynamic loader reads
# /proc/self/exe for $ORIGIN), mounted in a mount namespace that ends with
# the command, so that nothing stays mounted in the system's tree.
in_root() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --propagation private sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' \
        "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}
# libX11 back in place (a run stopped half-way may have left it removed).
restore_x11() {
    [ -e "$root/usr/lib/x86_64-linux-gnu/libX11.so.6" ] && return 0
    cp "$root".debs/libx11-6_*.deb "$root".debs/libxext6_*.deb "$root/tmp/"
    in_root sh -c 'dpkg -i /tmp/libx11-6_*.deb /tmp/libxext6_*.deb && rm -f /tmp/*.deb' >/dev/null ||
        fail "could not put libx11-6 back"
}
restore_x11
for lib in libSDL2-2.0.so.0 libpng16.so.16 libasound.so.2 libpulse.so.0; do
    [ -z "$(find "$root/usr/lib" "$root/lib" -name "$lib" 2>/dev/null)" ] || fail "$root has $lib: not a bare system"
done

# The disc, fresh, at /disc; the work folder at /shots, seen from both sides.
fresh_work
rm -rf "$root/disc" "$root/shots"
cp -a "$release_disc" "$root/disc"
mkdir -p "$root/shots"
ln -s "$root/shots" "$work/root"
trap 'end_children; restore_x11' EXIT
start_xvfb 24

# The headless reference: the disc's own menu, inside the system.
headless_in_root() {
    in_root AUTORUN_BACKEND=headless AUTORUN_SCRIPT="/shots/$1" AUTORUN_LOG=/shots/headless.log /disc/autorun-menu \
        2>"$work/headless.err" || fail "headless reference run failed: $(cat "$work/headless.err")"
    for shot in "$root"/shots/h_*.png; do mv "$shot" "$work/"; done
}

start_disc() {
    xdotool mousemove 5 5
    in_root DISPLAY="$DISPLAY" /disc/autorun.sh >"$work/menu.out" 2>"$work/menu.err" &
    menu_pid=$!
    find_window 30
    expect_centred_window
}
expect_exit() {
    wait_exit "$menu_pid" 30
    local status=${exit_status:?}
    menu_pid=""
    [ "$status" = 0 ] || fail "autorun.sh ended with status $status: $(cat "$work/menu.err")"
}

# ---- Run 1: hover, press and release on a product, then Install.
cat >"$root/shots/script1.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot /shots/h_start.png
move 400 173
wait 200
shot /shots/h_hover.png
down
wait 50
shot /shots/h_pressed.png
up
wait 200
shot /shots/h_product.png
move 130 325
wait 200
shot /shots/h_install_hover.png
down
wait 50
shot /shots/h_install_pressed.png
up
SCRIPT
headless_in_root script1.txt
start_disc
move_pointer_to 20 20
expect_state start 30
move_pointer_to 400 173
expect_state hover 10
xdotool mousedown 1
expect_state pressed 10
xdotool mouseup 1
expect_state product 10
move_pointer_to 130 325
expect_state install_hover 10
xdotool mousedown 1
expect_state install_pressed 10
xdotool mouseup 1
expect_exit
# What Install started is judged at the end, after the other runs.
marker="$root/disc/Kavro/STARTED.TXT"
for _ in $(seq 100); do
    [ -s "$marker" ] && break
    sleep 0.1
done
install_fault=""
if [ ! -s "$marker" ]; then
    install_fault="Install did not start Kavro/install.sh (no STARTED.TXT): $(cat "$work/menu.err")"
elif ! printf 'program /disc/Kavro/install.sh\ndirectory /disc/Kavro\n' | cmp -s - "$marker"; then
    install_fault="the installer started is not /disc/Kavro/install.sh in its folder: $(cat "$marker")"
else
    echo "Install: /disc/Kavro/install.sh started in /disc/Kavro"
fi

# ---- Run 2: Esc, and the farewell's click ends the menu.
cat >"$root/shots/script2.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot /shots/h_start2.png
key esc
wait 200
shot /shots/h_farewell.png
down
up
SCRIPT
headless_in_root script2.txt
start_disc
move_pointer_to 20 20
expect_state start2 30
xdotool key Escape
expect_state farewell 10
xdotool click 1
expect_exit
# No sound library in the system: the menu is silent, and says nothing.
[ ! -s "$work/menu.err" ] || fail "the menu wrote on stderr: $(cat "$work/menu.err")"

# ---- Without libX11 the menu cannot start: autorun.sh says why and fails.
in_root dpkg --purge --force-depends libxext6 libx11-6 >/dev/null 2>&1 || fail "could not remove libx11-6"
in_root env DISPLAY="$DISPLAY" /disc/autorun.sh >"$work/nox11.out" 2>"$work/nox11.err"
status=$?
restore_x11
[ "$status" != 0 ] || fail "autorun.sh ended with 0 without libX11"
grep -q "autorun.sh: The disc's menu cannot start: this computer lacks a library it needs" "$work/nox11.err" ||
    fail "autorun.sh did not say why: $(cat "$work/nox11.err")"
grep -q "libX11.so.6" "$work/nox11.err" || fail "autorun.sh did not name the library: $(cat "$work/nox11.err")"
echo "without libX11: status $status; $(tr '\n' ' ' <"$work/nox11.err")"
[ -z "$install_fault" ] || fail "$install_fault"
echo "PASS"
