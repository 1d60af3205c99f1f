#!/usr/bin/env bash
# The very first start writes its progress store beside its first frame, not before it. Killed the
# moment that frame is on the screen, again and again, it leaves either no store or a whole one,
# and the next start plays on from it without a word.
#
#   first_start_kill.sh GAME MAPWAIT SOURCE_DIR
#
# MAPWAIT (pavimo-mapwait) starts the game and sends SIGKILL as soon as it sees the first frame.
set -uo pipefail
game=$1 mapwait=$2 source=$3
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
source "$source/scripts/lib/xsession.sh"

# A black root, so that a window not painted yet reads as one colour to the helper.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" </dev/null &
pids+=($!)
poll 10 test -s "$tmp/display" || fail "the X server did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=:$(head -n 1 "$tmp/display")

first_hive=$'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n"gate"=dword:00000000\r\n\r\n'
# $1 is the state folder; the store is the only file there a start may leave besides its own
# hidden temporary one.
store_whole_or_none() {
    local store=$1/pavimo/HKEY_CURRENT_USER.reg
    [[ ! -e $store ]] && return 0
    [[ $(cat "$store"; echo x) == "${first_hive}x" ]] ||
        fail "the store a kill left is not whole: $(od -c "$store" | head -n 5)"
}

kills=12 whole=0
for ((run = 1; run <= kills; run++)); do
    run_dir=$tmp/run$run
    mkdir -p "$run_dir/state"
    cp -r "$source/Graph" "$run_dir/Graph"
    "$mapwait" --settle 0 --kill --timeout 30 --cwd "$run_dir" --env "XDG_STATE_HOME=$run_dir/state" \
        -- "$game" >"$tmp/mapwait.out" 2>&1 || fail "no first frame: $(cat "$tmp/mapwait.out")"
    store_whole_or_none "$run_dir/state"
    [[ -e $run_dir/state/pavimo/HKEY_CURRENT_USER.reg ]] && ((whole++))
done
echo "killed at the first frame $kills times: $whole left a whole store, $((kills - whole)) none"

# Whatever a kill left, the next start plays and leaves the first run's store behind it.
"$mapwait" --settle 0.5 --timeout 30 --cwd "$tmp/run$kills" --env "XDG_STATE_HOME=$tmp/run$kills/state" \
    -- "$game" >"$tmp/mapwait.out" 2>&1 || fail "no first frame after the kills: $(cat "$tmp/mapwait.out")"
[[ -e $tmp/run$kills/state/pavimo/HKEY_CURRENT_USER.reg ]] || fail "the start after a kill made no store"
store_whole_or_none "$tmp/run$kills/state"
echo "PASS"
