# Shared by the Wine scripts (after ../sdl/menu_common.sh): the test prefix
# and Wine's view of paths. Needs wine (the loader), wineserver, prefix and work set, and
# wine_arch for a new prefix (win64 unless told).
# shellcheck shell=bash disable=SC2034,SC2154 # reads and sets the variables of the script that sources it

# Wine's own settings come only from here: the test prefix, quiet, and no
# .NET or HTML engine to install. Wineserver, the menu and Xvfb end with the
# script.
wine_environment() {
    unset WINEARCH WINELOADER WINESERVER WINEDEBUG WINEDLLOVERRIDES WINEPREFIX
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    trap end_wine EXIT
}
end_wine() {
    "$wineserver" -k 2>/dev/null
    end_children
}

# The headless reference: the Linux program in $work/$2 (default
# reference) beside the pictures and installers of the disc $1 (the menu
# starts only an installer that is there). Sets program.
reference_beside() {
    local folder="$work/${2:-reference}" top entry
    mkdir -p "$folder"
    cp "$linux_program" "$folder/autorun-menu"
    top=$(cd "$1" && pwd)
    for entry in "$top"/*; do
        [ "$(basename "$entry")" = autorun-menu ] || ln -s "$entry" "$folder/$(basename "$entry")"
    done
    program="$folder/autorun-menu"
}

# Starts AUTORUN.EXE of $disc under a fresh wineserver, the pointer outside
# where the window will be; sets menu_pid.
launch_autorun_exe() {
    "$wineserver" -k 2>/dev/null
    "$wineserver" -w 2>/dev/null
    xdotool mousemove 5 5
    (cd "$disc" && exec "$wine" AUTORUN.EXE) >"$work/menu.out" 2>"$work/menu.err" &
    menu_pid=$!
}

# The prefix is made once per build tree. Wine's X11 driver unmanaged, so
# that showing and hiding wait for no window manager; WS_BORDER, which Wine
# draws in COLOR_WINDOWFRAME, black as on the headless backend; no sound
# device (the menu does not look at PlaySound's result).
setup_prefix() {
    [ -f "$prefix/autorun-ready" ] && return 0
    rm -rf "$prefix"
    local started=$SECONDS
    WINEARCH="${wine_arch:-win64}" "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$work/wineboot.log")"
    "$wineserver" -w
    printf '%s\r\n' 'REGEDIT4' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        '[HKEY_CURRENT_USER\Control Panel\Colors]' '"WindowFrame"="0 0 0"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"=""' '' >"$work/settings.reg"
    "$wine" regedit /S "$(winepath_of "$work/settings.reg")" >>"$work/wineboot.log" 2>&1 ||
        fail "regedit failed: $(cat "$work/wineboot.log")"
    "$wineserver" -w
    grep -q '"WindowFrame"="0 0 0"' "$prefix/user.reg" || fail "the prefix did not take the settings"
    touch "$prefix/autorun-ready"
    echo "Wine prefix set up in $((SECONDS - started)) s"
}

# A Unix path as Wine's programs see it (the Z: drive is the root).
winepath_of() {
    local path
    path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    echo "Z:${path//\//\\}"
}
