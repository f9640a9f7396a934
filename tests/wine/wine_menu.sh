#!/bin/bash
# AUTORUN.EXE, the menu built for Windows, as a person uses it: under Wine on
# an X display (Xvfb), driven with xdotool. Every state's window area is
# compared pixel for pixel with what the Linux program renders on the
# headless backend for the same input. Run 1 goes from the main menu to a
# product and Install, which must start Kavro\install.exe in its own
# directory and close the menu; run 2 does the same with the partner
# product and Tarnel\setup.exe; run 3 is Esc, the farewell and a click;
# run 4 is a disc with its own autorun\menu.ini: another title, three
# products, one of them with an installer of its own for each system
# elsewhere on the disc. Run 5 is a German user's, on a disc with a German
# face in autorun\de\.
# Run 6 starts the menu a second time while it shows a product under
# another window: the second start ends with status 0 showing nothing, and
# the first comes to the front with its state; run 7 is the disc in a
# folder with a Cyrillic name under code page 1252; run 8 names an
# installer the disc lacks, which must start nothing at all. The window also carries
# the program's own icon.
# Usage: wine_menu.sh WINDOWS_DISC LINUX_PROGRAM WINE WINESERVER PREFIX WORK_DIR ICON_FILE [WINEARCH]
# (WINEARCH of the prefix: win64, the default, or win32 for a 32-bit Windows)
set -u
windows_disc=$1
linux_program=$2
wine=$3
wineserver=$4
prefix=$5
work=$6
icon_file=$7
wine_arch=${8:-win64}
# shellcheck source=tests/sdl/menu_common.sh
. "$(dirname "$0")/../sdl/menu_common.sh"
# shellcheck source=tests/wine/wine_common.sh
. "$(dirname "$0")/wine_common.sh"

need_tools Xvfb xdotool xdpyinfo xprop xwininfo xmessage import convert compare od
[ -f "$windows_disc/AUTORUN.EXE" ] ||
    fail "$windows_disc/AUTORUN.EXE is missing: build the Windows disc first (scripts/build-windows)"
[ -x "$linux_program" ] || fail "$linux_program is missing: build the target autorun-menu first"
fresh_work
wine_environment

# The disc under test is a copy, so that the installer's marker lands here.
disc="$work/disc"
cp -r "$windows_disc" "$disc"
# The reference: the Linux program beside the same pictures.
reference_beside "$disc"
start_xvfb 24

setup_prefix

# The window's text that start_menu and expect_exit look for.
window_title="KAVRO SELVANTIS"
german_title="KAVRO BUEROPROGRAMME"

# Starts AUTORUN.EXE on $disc and waits until its window shows; checks its
# title, size and place. Sets menu_pid and the window's geometry.
start_menu() {
    launch_ns=$(date +%s%N)
    launch_autorun_exe
    find_window 60
    [ "$(xdotool getwindowname "$wid")" = "$window_title" ] ||
        fail "the window's title is '$(xdotool getwindowname "$wid")', not '$window_title'"
    expect_centred_window
    # Wine places the pointer at the screen's centre until the first X
    # pointer event; the headless run has the same first move.
    move_pointer_to 20 20
}

# The window carries the program's own icon (icon 128 of the resources):
# Wine hands its 32x32 image to X, as ARGB words, which must equal the first
# image of ICON_FILE.
expect_icon() {
    local value
    xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' | tr -d ' ' >"$work/icon.words"
    [ "$(head -n2 "$work/icon.words" | tr '\n' ' ')" = "32 32 " ] || fail "the window has no 32x32 icon"
    sed -n '3,1026p' "$work/icon.words" | while read -r value; do printf '%08x\n' "$value"; done >"$work/icon.got"
    convert "${icon_file}[0]" -depth 8 rgba:- | od -An -v -tx1 -w4 | awk '{print $4 $1 $2 $3}' >"$work/icon.want"
    cmp -s "$work/icon.got" "$work/icon.want" || fail "the window's 32x32 icon is not the program's ($icon_file)"
    echo "icon: the window's 32x32 icon is the program's"
}

# Waits for the menu's process to end with status 0 and its window to go.
expect_exit() {
    wait_exit "$menu_pid" 30
    local status=$exit_status
    menu_pid=""
    [ "$status" = 0 ] || fail "AUTORUN.EXE ended with status $status: $(cat "$work/menu.err")"
    [ -z "$(xdotool search --onlyvisible --name "^$window_title\$" 2>/dev/null)" ] ||
        fail "the menu's window is still on the screen after the program ended"
}

# Checks that DIR\FILE, and not the other installer, was started in DIR
# with no arguments, and that it shows its message box titled TITLE. The
# stand-in installer writes its marker before it shows the box.
# Usage: expect_installer DIR FILE TITLE OTHER_DIR
expect_installer() {
    local dir=$1 file=$2 title=$3 other=$4 marker="$disc/$1/STARTED.TXT" windows_dir
    for _ in $(seq 300); do
        [ -s "$marker" ] && grep -q "^arguments" "$marker" && break
        sleep 0.1
    done
    [ -s "$marker" ] || fail "$dir\\$file did not start (no $marker)"
    tr -d '\r' <"$marker" >"$work/started.txt"
    windows_dir=$(winepath_of "$disc/$dir")
    grep -qxiF "program $windows_dir\\$file" "$work/started.txt" ||
        fail "the installer started is not $windows_dir\\$file: $(cat "$work/started.txt")"
    grep -qxiF "directory $windows_dir" "$work/started.txt" ||
        fail "the installer did not start in $windows_dir: $(cat "$work/started.txt")"
    grep -qx "arguments " "$work/started.txt" || fail "the installer was given arguments: $(cat "$work/started.txt")"
    [ ! -e "$disc/$other/STARTED.TXT" ] || fail "the installer in $other was started too"
    timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null ||
        fail "the installer's message box did not show"
    rm -f "$marker"
    echo "Install: $dir\\$file started in $windows_dir with no arguments and showed its message box"
}

# ---- Run 1: hover, press and release on a product, then Install.
cat >"$work/script1.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start.png
move 400 173
wait 200
shot $work/h_hover.png
down
wait 50
shot $work/h_pressed.png
up
wait 200
shot $work/h_product.png
move 130 325
wait 200
shot $work/h_install_hover.png
down
wait 50
shot $work/h_install_pressed.png
up
SCRIPT
headless_reference "$work/script1.txt"
grep -q "start install.exe .*/Kavro/\?\$" "$work/headless.log" ||
    fail "the headless reference run did not start Kavro's installer: $(cat "$work/headless.log")"

start_menu
expect_icon
expect_state start 30
echo "Wine start-up to the first frame: $((($(date +%s%N) - launch_ns) / 1000000)) ms (screen polled every 0.2 s)"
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
echo "Install: the menu ended with status 0 and its window is gone"

expect_installer Kavro install.exe "Kavro Selvantis Setup" Tarnel

# ---- Run 2: the partner product and its own setup.
cat >"$work/script2.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start2.png
move 199 431
down
up
wait 200
shot $work/h_partner.png
move 130 325
down
up
SCRIPT
headless_reference "$work/script2.txt"
grep -q "start setup.exe .*/Tarnel/\?\$" "$work/headless.log" ||
    fail "the headless reference run did not start Tarnel's setup: $(cat "$work/headless.log")"

start_menu
expect_state start2 30
move_pointer_to 199 431
xdotool click 1
expect_state partner 10
move_pointer_to 130 325
xdotool click 1
expect_exit
expect_installer Tarnel setup.exe "Tarnel WebBuilder Setup" Kavro

# ---- Run 3: Esc shows the farewell, a click ends it at once.
cat >"$work/script3.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start3.png
key esc
wait 200
shot $work/h_farewell.png
down
up
SCRIPT
headless_reference "$work/script3.txt"

start_menu
expect_state start3 30
xdotool key Escape
expect_state farewell 10
xdotool click 1
expect_exit
echo "farewell: a click ended the menu with status 0"

# ---- Run 4: a copy of the disc with its own menu.ini. Cimarron to
# Gatewright are not shown; Bentley's "Install" starts a copy of the suite's
# stand-in installer in a folder of its own, whose name has a blank: its
# Windows installer, where the Linux menu starts its Linux one.
disc="$work/disc4"
cp -r "$windows_disc" "$disc"
mkdir -p "$disc/Orvane Office"
cp "$disc/Kavro/install.exe" "$disc/Orvane Office/orvsetup.exe"
printf '#!/bin/sh\n' >"$disc/Orvane Office/orvsetup.sh"
chmod +x "$disc/Orvane Office/orvsetup.sh"
printf '%s\r\n' '; the Orvane Tools disc' '[Menu]' 'Title=ORVANE TOOLS 3' \
    '[KAVRO_BE]' 'Installer=Kavro\install.exe' 'Installer.Windows=Orvane Office\orvsetup.exe' \
    'Installer.Linux=Orvane Office\orvsetup.sh' \
    '[KAVRO_CI]' 'Show=0' '[KAVRO_DO]' 'Show=0' '[KAVRO_EU]' 'Show=0' '[KAVRO_FY]' 'Show=0' \
    '[KAVRO_GA]' 'Show=0' >"$disc/autorun/menu.ini"
reference_beside "$disc" reference4
window_title="ORVANE TOOLS 3"

# Bentley lights up; where Cimarron would be, below it, nothing does.
cat >"$work/script4.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start4.png
move 398 173
wait 200
shot $work/h_hover4.png
move 397 223
wait 200
shot $work/h_unhover4.png
move 398 173
down
up
wait 200
shot $work/h_product4.png
move 130 325
down
up
SCRIPT
headless_reference "$work/script4.txt"
grep -qx "[0-9]* title ORVANE TOOLS 3" "$work/headless.log" ||
    fail "the headless reference run did not take the title: $(cat "$work/headless.log")"
grep -q "start orvsetup.sh .*/Orvane Office/\?\$" "$work/headless.log" ||
    fail "the headless reference run did not start Orvane's Linux installer: $(cat "$work/headless.log")"

start_menu
echo "title: the window is titled $window_title"
expect_state start4 30
# The hidden slots' area, right of the partner product and above Exit, is
# the bare main menu picture (the reference rendering could be wrong too).
hidden_area=288x238+$((win_x + 1 + 311))+$((win_y + 1 + 200))
convert "$work/x_start4.png" -crop "$hidden_area" +repage "$work/hidden_got.ppm"
convert "$disc/autorun/bmps/MAIN_MEN.bmp" -crop 288x238+311+200 +repage "$work/hidden_want.ppm"
diff=$(compare -metric AE "$work/hidden_got.ppm" "$work/hidden_want.ppm" null: 2>&1)
[ "$diff" = 0 ] || fail "$diff pixels where the hidden products would be are not the main menu's picture"
echo "hidden products: their area shows the main menu's picture only"
move_pointer_to 398 173
expect_state hover4 10
move_pointer_to 397 223
expect_state unhover4 10
cmp -s "$work/got_unhover4.ppm" "$work/got_start4.ppm" ||
    fail "over a hidden product the window is not as it was at the start"
move_pointer_to 398 173
xdotool click 1
expect_state product4 10
move_pointer_to 130 325
xdotool click 1
expect_exit
expect_installer "Orvane Office" orvsetup.exe "Kavro Selvantis Setup" Kavro

# ---- Run 5: a German user and a disc with a German face: its own main
# menu and Exit button in autorun\de\, and a menu.ini there with the
# German title and Exit elsewhere; the rest is the disc's own.
locale -a | grep -qix 'de_DE.utf8' ||
    fail "the system has no de_DE.UTF-8 locale, from which Wine would take a German user's language (scripts/install-deps makes it)"
disc="$work/disc5"
cp -r "$windows_disc" "$disc"
mkdir -p "$disc/autorun/de/bmps"
cp "$disc/autorun/bmps/KAVRO_GA.bmp" "$disc/autorun/de/bmps/MAIN_MEN.bmp"
cp "$disc/autorun/bmps/MAIN_TAR.bmp" "$disc/autorun/de/bmps/MAIN_EXI.bmp"
printf '%s\r\n' '[Menu]' "Title=$german_title" '[Exit]' 'Cell=205,72' 'At=400,20' >"$disc/autorun/de/menu.ini"
reference_beside "$disc" reference5
window_title=$german_title
export LANGUAGE="" LC_ALL="" LC_MESSAGES="" LANG=de_DE.UTF-8

cat >"$work/script5.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start5.png
move 500 56
wait 200
shot $work/h_hover5.png
key esc
wait 200
down
up
SCRIPT
headless_reference "$work/script5.txt"
grep -qx "[0-9]* title $german_title" "$work/headless.log" ||
    fail "the headless reference run did not take the German title: $(cat "$work/headless.log")"

start_menu
echo "title: the window is titled $window_title"
expect_state start5 30
move_pointer_to 500 56
expect_state hover5 10
xdotool key Escape
xdotool click 1
expect_exit
echo "German: the German pictures and title where the disc has them, its own elsewhere"

# ---- Run 6: one menu at a time, on the disc's first copy, for a user of
# no language in particular.
unset LANGUAGE LC_ALL LC_MESSAGES LANG
disc="$work/disc"
window_title="KAVRO SELVANTIS"
reference_beside "$disc" reference6
cat >"$work/script6.txt" <<SCRIPT
wait 300
move 20 20
wait 200
shot $work/h_start6.png
move 400 173
down
up
wait 200
shot $work/h_product6.png
key esc
wait 200
shot $work/h_farewell6.png
down
up
SCRIPT
headless_reference "$work/script6.txt"

start_menu
expect_state start6 30
move_pointer_to 400 173
xdotool click 1
expect_state product6 10
cover_menu
expect_second_start env -C "$disc" "$wine" AUTORUN.EXE
kill "$cover_pid" 2>/dev/null
wait "$cover_pid" 2>/dev/null
expect_state product6 10
xdotool key Escape
expect_state farewell6 10
xdotool click 1
expect_exit
echo "second start: the first menu went on and ended with status 0"

# ---- Run 7: the disc copied to a folder whose name the ANSI code page
# (1252, as in the C locale) cannot spell. The manifest's UTF-8 code page
# gives the program its path in UTF-8, so the pictures are found.
disc="$work/Диск"
cp -r "$windows_disc" "$disc"
reference_beside "$disc" reference7
headless_reference "$work/script3.txt"
for name in start3 farewell; do mv "$work/h_$name.png" "$work/h_${name}7.png"; done
export LC_ALL=C.UTF-8
start_menu
expect_state start37 30
xdotool key Escape
expect_state farewell7 10
xdotool click 1
expect_exit
unset LC_ALL
echo "Cyrillic folder: the menu found its pictures under code page 1252"
# ---- Run 8: an installer value that names no file on the disc. Given a
# bare name and a folder where it is missing, the shell would search the
# system's folders and start Wine's own notepad.exe; the menu asks for
# nothing, closes all the same, and leaves no program running.
unset LANGUAGE LC_ALL LC_MESSAGES LANG
disc="$work/disc8"
cp -r "$windows_disc" "$disc"
printf '%s\r\n' '[KAVRO_BE]' 'Installer=Kavro\notepad.exe' >"$disc/autorun/menu.ini"
reference_beside "$disc" reference8
window_title="KAVRO SELVANTIS"
cat >"$work/script8.txt" <<SCRIPT
wait 300
move 20 20
wait 200
move 398 173
down
up
wait 200
shot $work/h_product8.png
move 130 325
down
up
SCRIPT
headless_reference "$work/script8.txt"
! grep -q " start " "$work/headless.log" ||
    fail "the headless reference run started something: $(cat "$work/headless.log")"
start_menu
move_pointer_to 398 173
xdotool click 1
expect_state product8 10
move_pointer_to 130 325
xdotool click 1
expect_exit
timeout 30 "$wineserver" -w ||
    fail "a program still runs under Wine after the menu ended: $(pgrep -a -f 'notepad' || true)"
echo "missing installer: nothing started, the menu closed"

echo "PASS"
