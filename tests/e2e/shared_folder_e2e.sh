#!/usr/bin/env bash
# Games that share a picture folder, in a real X server under a window manager: two games
# started together in one folder, and one game started while the picture tool repairs that
# folder over and over. No game may report a picture that another one is only reading, and
# every picture must stay byte for byte the one shipped.
#
#   shared_folder_e2e.sh GAME GRL SOURCE_DIR [TRIALS]
#
# GAME is the built game, GRL the built picture tool, SOURCE_DIR the checkout (its Graph/
# pictures). Each case runs TRIALS times (50 unless given) and counts the starts that showed an
# error report; the script fails when any did. Exits 77, which the test command counts as
# skipped, only without Xvfb or xdotool.
set -u

source "$(dirname "$0")/session.sh"

game=$(realpath "$1")
grl=$(realpath "$2")
source=$(realpath "$3")
trials=${4:-50}

[[ -x $game && -x $grl ]] || fail "no game at $game or no picture tool at $grl"
start_session

play=$tmp/play
mkdir -p "$play/Graph" "$tmp/state" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$source"/Graph/*.grl "$play/Graph/"

# start NAME: a game in the shared folder; its process id in the variable NAME. Nothing is
# solved, so every start reads the same first picture.
start() {
    (cd "$play" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_STATE_HOME="$tmp/state" \
        XDG_RUNTIME_DIR="$tmp/runtime" "$game" >>"$tmp/game.log" 2>&1) &
    printf -v "$1" %s "$!"
}
# started PID: the game showed its main window (its start read a picture) or an error report
# (the start failed; the report holds the window back). Sets shown to "window" or "report".
# Names are compared here: xdotool's search ignores case, and the report is "pavimo".
started() {
    local id name
    shown=
    kill -0 "$1" 2>/dev/null || { shown=ended; return 0; }
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null)
        [[ $name == pavimo ]] && shown=report && return 0
        [[ $name == Pavimo ]] && shown=window
    done
    [[ -n $shown ]]
}
# watch PID: counts the game's start in reports or fails; then ends it.
watch() {
    poll 30 started "$1" || fail "a game showed neither its window nor a report"
    [[ $shown != ended ]] || fail "a game ended at start-up: $(tail -n 5 "$tmp/game.log")"
    [[ $shown == window ]] || reports=$((reports + 1))
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
# The ten pictures as shipped, under their stored names, and nothing else.
pictures_intact() {
    local number
    for number in $(seq 1 10); do
        cmp -s "$source/Graph/$number.grl" "$play/Graph/$number.grl" ||
            fail "after trial $trial: $number.grl is not the shipped picture: $(ls -A "$play/Graph")"
    done
    [[ $(ls -A "$play/Graph" | wc -l) == 10 ]] ||
        fail "after trial $trial the folder holds $(ls -A "$play/Graph")"
}

echo "== two games started together in one folder, $trials times"
reports=0
failed_trials=0
for ((trial = 1; trial <= trials; trial++)); do
    before=$reports
    start first
    start second
    watch "$first"
    watch "$second"
    pictures_intact
    ((reports == before)) || failed_trials=$((failed_trials + 1))
done
echo "in $failed_trials of $trials trials a game showed an error report ($reports of $((2 * trials)) starts)"
together=$reports

echo "== a game started while the picture tool repairs its folder, $trials times"
repairing() {
    while :; do
        "$grl" repair "$play/Graph" >/dev/null 2>&1
    done
}
repairing &
repairer=$!
pids+=("$repairer")
reports=0
for ((trial = 1; trial <= trials; trial++)); do
    start single
    watch "$single"
done
kill "$repairer"
wait "$repairer" 2>/dev/null
pictures_intact
echo "in $reports of $trials trials the game showed an error report"

((together == 0 && reports == 0)) || fail "games reported pictures another one was only reading"
echo "ok: no game reported a picture another one was reading; every picture is as shipped"
