# Sourced by the end-to-end tests of the Windows build, in place of session.sh, which it sources:
# the X server and openbox, a Wine prefix of the test's own and Wine's programs run in it.
# wine_test_arguments reads the arguments they all take (the checkout among them) first.
#
# Wine's background programs outlive the program that starts them and keep its output open, so
# every Wine command here writes to files (cmake/wine-run.sh), and the prefix's server, which
# would linger, ends with the test.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The arguments every one of these tests takes: LOADER PREFIX GAME HELPER SOURCE_DIR [SHOT_DIR],
# HELPER being a program of the build the test needs. Sets game, helper, source, shots and
# background; LOADER and PREFIX go to start_wine_session.
wine_test_arguments() {
    game=$(realpath "$3")
    helper=$(realpath "$4")
    source=$(realpath "$5")
    shots=${6:-${PAVIMO_E2E_SHOTS:-}}
    background=$source/assets/background.bmp
    [[ -f $game ]] || fail "no game at $game"
    [[ -f $helper ]] || fail "no program at $helper"
}

wine_run() { "$source/cmake/wine-run.sh" "$loader" "$prefix" "$@"; }
reg_run() { wine_run reg "$@" 2>&1; }

# start_wine_session LOADER PREFIX: the X server, the window manager and the prefix (made on its
# first run), ready for a game of the loader's word size. Sets loader and prefix.
start_wine_session() {
    loader=$1
    prefix=$(realpath -m "$2")
    export WINELOADER=$loader WINEPREFIX=$prefix WINEDEBUG=-all
    start_session
    at_exit+=('wineserver -k 2>/dev/null')
    wine_run cmd /c exit || fail "Wine does not run in $prefix"
}

# The game (game) started in $tmp/play, the folder whose Graph/ it plays; sets game_pid.
start_game() {
    (cd "$tmp/play" && exec "$loader" "$game" </dev/null >"$tmp/game.log" 2>&1) &
    game_pid=$!
}
