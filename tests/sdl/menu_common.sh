# Shared by the SDL end-to-end scripts: a clean environment for the program,
# an Xvfb server, screenshots and the headless reference run.
# shellcheck shell=bash disable=SC2034,SC2154 # reads and sets the variables of the script that sources it

# Leaks of system libraries below SDL are not ours to fix (sanitizer builds).
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
export LSAN_OPTIONS

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is not installed" >&2
            exit 1
        fi
    done
}

# The program's own settings come only from what each run sets.
clean_environment() {
    local name
    for name in $(env | sed -n 's/^\(AUTORUN_[A-Za-z0-9_]*\)=.*/\1/p; s/^\(SDL_[A-Za-z0-9_]*\)=.*/\1/p'); do
        unset "$name"
    done
    unset WAYLAND_DISPLAY
}

# An empty $work and a clean environment; the menu and Xvfb that the
# script starts end with it (a script with more to end sets its own trap
# and calls end_children from it).
fresh_work() {
    rm -rf "$work"
    mkdir -p "$work"
    clean_environment
    menu_pid=""
    xvfb_pid=""
    trap end_children EXIT
}
end_children() {
    [ -n "$menu_pid" ] && kill "$menu_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}

# Starts Xvfb on a display number it picks itself, ${xvfb_size:-1024x768}
# at depth $1 bits, with any further Xvfb options; sets DISPLAY and xvfb_pid.
start_xvfb() {
    local display_file="$work/xvfb.display" depth=$1
    shift
    : >"$display_file"
    Xvfb -displayfd 3 -noreset -screen 0 "${xvfb_size:-1024x768}x$depth" "$@" -nolisten tcp 3>"$display_file" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$display_file" ]; then
            DISPLAY=":$(head -n1 "$display_file")"
            export DISPLAY
            if xdpyinfo >/dev/null 2>&1; then
                return 0
            fi
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
}

# Waits up to $2 seconds for our child process $1 to end; sets exit_status
# to its status, or to "timeout". (Not for $(...): a subshell cannot wait
# for its parent's children.)
wait_exit() {
    local pid=$1 limit=$2
    exit_status=timeout
    for _ in $(seq $((limit * 10))); do
        # An ended child stays a zombie, which kill -0 still finds, until waited for.
        if ! kill -0 "$pid" 2>/dev/null || [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = Z ]; then
            wait "$pid"
            exit_status=$?
            return 0
        fi
        sleep 0.1
    done
}

# Waits up to $1 seconds for the menu's window, titled $window_title
# (default KAVRO SELVANTIS), to show; sets wid and the window's geometry
# (win_x, win_y, win_w, win_h).
find_window() {
    local title=${window_title:-KAVRO SELVANTIS}
    wid=$(timeout "$1" xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
    [ -n "$wid" ] || fail "no window titled $title appeared: $(cat "$work/menu.err")"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# The window is 640x480, centred on the 1024x768 screen.
expect_centred_window() {
    [ "${win_w}x$win_h" = 640x480 ] || fail "window is ${win_w}x${win_h}, not 640x480"
    [ "$win_x,$win_y" = 192,144 ] || fail "window at $win_x,$win_y is not centred on 1024x768"
}

# Moves the pointer to a point of the window's client area (inside its
# one-pixel border).
move_pointer_to() {
    xdotool mousemove $((win_x + 1 + $1)) $((win_y + 1 + $2))
}

# Runs the program on the headless backend with a script; shots land in $work.
headless_reference() {
    local script=$1
    shift
    (clean_environment; env AUTORUN_BACKEND=headless AUTORUN_SCRIPT="$script" AUTORUN_LOG="$work/headless.log" \
        "$@" "$program" 2>"$work/headless.err") || fail "headless reference run failed: $(cat "$work/headless.err")"
}

# The window's area of a screenshot (the X root window or a headless shot).
crop_window() {
    # At 8 bits a colour, as the headless shots are (a 30-bit screen shoots at 16).
    convert "$1" -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage -depth 8 "$2"
}

# Polls the X screen until the window shows exactly the headless shot $1
# (a name: h_$1.png in $work), for at most $2 seconds; with compare_fuzz
# set (an ImageMagick -fuzz value), colours that close count as equal. With capture_wid set,
# the window itself is photographed, in the colours of its own colormap
# (on an 8-bit screen the root window's colormap is another one).
expect_state() {
    local name=$1 limit=$2 diff=""
    crop_window "$work/h_$name.png" "$work/want_$name.ppm"
    for _ in $(seq $((limit * 5))); do
        if [ -n "${capture_wid:-}" ]; then
            import -window "$capture_wid" "$work/x_$name.png" 2>/dev/null
            convert "$work/x_$name.png" "$work/got_$name.ppm"
        else
            import -window root "$work/x_$name.png" 2>/dev/null
            crop_window "$work/x_$name.png" "$work/got_$name.ppm"
        fi
        diff=$(compare -metric AE ${compare_fuzz:+-fuzz "$compare_fuzz"} "$work/got_$name.ppm" "$work/want_$name.ppm" null: 2>&1)
        if [ "$diff" = "0" ]; then
            echo "state $name: identical to the headless rendering"
            return 0
        fi
        sleep 0.2
    done
    fail "state $name: $diff pixels differ from the headless rendering (see $work/got_$name.ppm)"
}

# One menu at a time. Covers the menu's window with another program's
# window, which the user then clicks, as a file manager's would be; sets
# cover and cover_pid (the caller ends it).
cover_menu() {
    xmessage -title "over the menu" -geometry 300x200+$((win_x + 100))+$((win_y + 100)) "over the menu" 2>/dev/null &
    cover_pid=$!
    cover=""
    for _ in $(seq 100); do
        cover=$(xdotool search --name "^over the menu\$" 2>/dev/null | head -n1)
        [ -n "$cover" ] && break
        sleep 0.1
    done
    [ -n "$cover" ] || fail "the covering window did not show"
    [ "$(stack_position "$cover")" -lt "$(stack_position "$wid")" ] || fail "the covering window is not over the menu"
    xdotool windowfocus "$cover"
}
# A window's place among the root's children, from the top of the stack down.
stack_position() {
    xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' ' | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1
}
# Starts the command line "$@" as the menu's second start while the menu
# ($wid, titled $window_title) shows under the cover: it must end with
# status 0 and show no window titled so, and the menu must come above the
# cover with the input focus.
expect_second_start() {
    local started windows
    started=$(date +%s%N)
    "$@" >"$work/second.out" 2>"$work/second.err" &
    wait_exit $! 30
    [ "$exit_status" = 0 ] || fail "the second start ended with status $exit_status: $(cat "$work/second.err")"
    echo "second start: ended with status 0 after $((($(date +%s%N) - started) / 1000000)) ms"
    windows=$(xdotool search --name "^${window_title:-KAVRO SELVANTIS}\$" | sort -u)
    [ "$windows" = "$wid" ] || fail "windows titled ${window_title:-KAVRO SELVANTIS}: ${windows//$'\n'/ }, not the menu's alone"
    echo "second start: one window with the title, the first menu's"
    # Raising and focusing are two requests to the X server; both may take a while under load.
    for _ in $(seq 100); do
        [ "$(stack_position "$wid")" -lt "$(stack_position "$cover")" ] && [ "$(xdotool getwindowfocus)" = "$wid" ] && break
        sleep 0.1
    done
    [ "$(stack_position "$wid")" -lt "$(stack_position "$cover")" ] || fail "the first menu was not brought to the front"
    [ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the first menu did not get the input focus"
    echo "second start: the first menu came to the front and has the input focus"
    kill -0 "$menu_pid" 2>/dev/null || fail "the first menu ended"
}
