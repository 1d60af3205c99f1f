# Sourced by the shell tests that put windows on a private X server: a scratch folder, failing,
# polling, clean-up at exit, and the X server with or without a window manager.
#
# Sourcing it makes the scratch folder $tmp and sets the exit trap. A script adds the processes to
# end at exit to pids (they end last first) and commands to run before them to at_exit. fail
# calls the script's fail_details, when it has one, before it exits (to show a log, keep a
# screenshot). PAVIMO_E2E_PATIENCE (1 by default) multiplies every poll's wait, for a game made
# slower on purpose.

tmp=$(mktemp -d)
pids=()
at_exit=()

fail() {
    echo "FAIL: $*" >&2
    if [[ $(type -t fail_details) == function ]]; then
        fail_details
    fi
    exit 1
}

cleanup() {
    local command index
    for command in "${at_exit[@]}"; do
        eval "$command" || true
    done
    for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
        kill "${pids[index]}" 2>/dev/null || true
        wait "${pids[index]}" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Retries a command every 0.1 s for up to $1 seconds (times the patience) of wall time.
poll() {
    local deadline=$((SECONDS + $1 * ${PAVIMO_E2E_PATIENCE:-1}))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# start_x [--wm]: an X server of screen_size (1024x768 unless the script sets it) on a display
# number it picks itself, exported as DISPLAY; with --wm, openbox on it too. Returns 1, with the reason in $tmp/xvfb.log or $tmp/openbox.log,
# when either does not start.
start_x() {
    Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" \
        </dev/null &
    pids+=($!)
    local server=$!
    x_up() { [[ -s $tmp/display ]] || ! kill -0 "$server" 2>/dev/null; }
    poll 10 x_up
    [[ -s $tmp/display ]] || return 1
    DISPLAY=:$(head -n 1 "$tmp/display")
    export DISPLAY
    [[ ${1:-} == --wm ]] || return 0
    mkdir -p "$tmp/config"
    XDG_CONFIG_HOME=$tmp/config openbox --sm-disable >"$tmp/openbox.log" 2>&1 </dev/null &
    pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    poll 10 wm_running
}
