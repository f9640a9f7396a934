# Shared by the Wine scripts (after ../sdl/menu_common.sh): the test prefix
# and Wine's view of paths. Needs wine64, wineserver, prefix and work set.

# The prefix is made once per build tree. Wine's X11 driver unmanaged, so
# that showing and hiding wait for no window manager; WS_BORDER, which Wine
# draws in COLOR_WINDOWFRAME, black as on the headless backend; no sound
# device (the menu does not look at PlaySound's result).
setup_prefix() {
    [ -f "$prefix/autorun-ready" ] && return 0
    rm -rf "$prefix"
    local started=$SECONDS
    WINEARCH=win64 "$wine64" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$work/wineboot.log")"
    "$wineserver" -w
    printf '%s\r\n' 'REGEDIT4' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        '[HKEY_CURRENT_USER\Control Panel\Colors]' '"WindowFrame"="0 0 0"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"=""' '' >"$work/settings.reg"
    "$wine64" regedit /S "$(winepath_of "$work/settings.reg")" >>"$work/wineboot.log" 2>&1 ||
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
