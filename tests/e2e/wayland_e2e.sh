#!/usr/bin/env bash
# Plays the built game as a native Wayland client under sway, headless, through the mouse and the
# screen only: a virtual pointer of ours for input, grim for screenshots, sway's tree for where
# the windows stand and which is in front.
#
#   wayland_e2e.sh GAME POINTER SOURCE_DIR
#
# GAME is the built program, POINTER the built pavimo-e2e-pointer, SOURCE_DIR the checkout (its
# pictures, the window pictures and the About window's addresses). sway refuses to run as root, so
# as root it runs as nobody. Exits 77, which the test command counts as skipped, only without sway
# or grim (or, through session.sh, without Xvfb or xdotool).
set -u

source "$(dirname "$0")/session.sh"

game=$(realpath "$1")
pointer=$(realpath "$2")
source=$(realpath "$3")
background=$source/assets/background.bmp
shots=

for tool in sway swaymsg grim; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
[[ -x $game && -x $pointer ]] || fail "no game at $game or no pointer at $pointer"

# --- sway, headless, on an output of the X tests' size, with a runtime folder of the user it runs as
width=1024 height=768
runtime=$(mktemp -d)
at_exit+=("rm -rf '$runtime'")
cat >"$runtime/config" <<EOF
output HEADLESS-1 resolution ${width}x$height position 0 0
EOF
run_as=()
if ((EUID == 0)); then
    chown -R 65534:65534 "$runtime"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$runtime"
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    "${run_as[@]}" sway -c "$runtime/config" >"$tmp/sway.log" 2>&1 </dev/null &
pids+=($!)
sway_up() {
    WAYLAND_DISPLAY=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    SWAYSOCK=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    [[ -n $WAYLAND_DISPLAY && -n $SWAYSOCK ]] && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1
}
poll 10 sway_up || fail "sway did not start: $(tail -n 5 "$tmp/sway.log")"
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY

# --- the pointer: one device for the whole run, which answers each command once sway has it
coproc pointer_io { exec "$pointer" "$width" "$height" 2>"$tmp/pointer.log"; }
pids+=("$pointer_io_PID")
say() {
    local answer=
    echo "$*" >&"${pointer_io[1]}" && read -r -t 5 -u "${pointer_io[0]}" answer
    [[ $answer == ok ]] || fail "the pointer did not take '$*': $(cat "$tmp/pointer.log")"
}

# --- what session.sh does through X, done through Wayland. sway draws the pointer into its
# screenshots: it waits in the top-left corner, off every window, while one is taken.
at() { say move $(($1)) $(($2)); }
button_down() { say down "$1"; }
button_up() { say up "$1"; }
click() {
    at "$1" "$2"
    button_down "${3:-1}"
    button_up "${3:-1}"
}
screen() {
    at 1 1
    grim "$tmp/screen.png"
}
# The game's windows, back to front: "id x y width height focused name", tab-separated, the client
# area of each on the screen.
windows() {
    swaymsg -t get_tree | python3 -c '
import json, sys
pid = int(sys.argv[1])
def walk(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        if child.get("pid") == pid and child.get("visible"):
            r, w = child["rect"], child["window_rect"]
            print(child["id"], r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
                  int(child["focused"]), child["name"], sep="\t")
        walk(child)
walk(json.load(sys.stdin))' "$game_pid"
}
window_named() { windows | awk -F'\t' -v name="$1" '$7 == name {print $1}' | tail -n 1; }
geometry() { windows | awk -F'\t' -v id="$1" '$1 == id {print $2, $3, $4, $5}'; }
find_main() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up: $(cat "$tmp/game.log")"
    main=$(window_named Pavimo)
    [[ -n $main ]]
}
find_about() { about=$(window_named "О программе...") && [[ -n $about ]]; }
no_about() { [[ -z $(window_named "О программе...") ]]; }
# The About window is the focused one and in front of the main window.
about_in_front() {
    find_about && windows | awk -F'\t' -v about="$about" -v main="$main" '
        $1 == main {main_at = NR} $1 == about {about_at = NR; focused = $6}
        END {exit !(focused && about_at > main_at)}'
}

# --- the game, in a folder of its own, with a fake xdg-open that notes what it is asked to open.
# No toolkit platform is named: Qt picks Wayland from the session, as on a Wayland desktop.
mkdir -p "$tmp/play/Graph" "$tmp/state" "$tmp/runtime" "$tmp/bin"
chmod 700 "$tmp/runtime"
cp "$source"/Graph/*.grl "$tmp/play/Graph/"
cat >"$tmp/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$tmp/opened"
EOF
chmod +x "$tmp/bin/xdg-open"
source "$source/ui/maker.env"
(cd "$tmp/play" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_SESSION_TYPE=wayland \
    XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/runtime" PATH="$tmp/bin:$PATH" "$game" \
    >"$tmp/game.log" 2>&1) &
game_pid=$!

main=
poll 15 find_main || fail "the main window did not appear"
read -r mx my mw mh < <(geometry "$main")
[[ "$mx $my $mw $mh" == "302 164 420 439" ]] ||
    fail "main window at $mx,$my size ${mw}x$mh; expected 420x439 centred at 302,164"
poll 10 strip_drawn || fail "the main window's title strip is not where the window stands"
poll 10 board_dealt || fail "the board never showed"
echo "ok: a native Wayland window, 420x439, centred"

# --- the chrome as X shows it: the background with the two buttons, pixel for pixel
convert "$background" "$source/assets/minimize.bmp" -geometry +371+0 -composite \
    "$source/assets/close.bmp" -geometry +388+0 -composite \
    -fill black -draw 'rectangle 9,29 408,428' "$tmp/chrome-expected.png"
main_shot "$tmp/main.png"
convert "$tmp/main.png" -fill black -draw 'rectangle 9,29 408,428' "$tmp/chrome.png"
same "$tmp/chrome.png" "$tmp/chrome-expected.png" ||
    fail "the chrome differs from X's in $(compare -metric AE "$tmp/chrome.png" "$tmp/chrome-expected.png" null: 2>&1) pixels"
echo "ok: the chrome is X's, pixel for pixel"

move_a_tile
echo "ok: a tile click slid the tile"

# --- the minimize button: sway has no minimized state, and the release shows the image again
for button in 1 3; do
    click "mx + 380" "my + 10" "$button"
    poll 3 minimize_raised || fail "the minimize button stayed pressed after a click with button $button"
done
echo "ok: the minimize button is raised after its release, left and right"

drag_moves_window
read -r mx my mw mh < <(geometry "$main")

# --- the menu over the board and its one item; the About window comes up in front
main_shot "$tmp/before-menu.png"
convert "$tmp/before-menu.png" -crop 90x20+5+202 +repage "$tmp/no-menu.png"
menu_open() {
    main_shot "$tmp/main.png" && convert "$tmp/main.png" -crop 90x20+5+202 +repage "$tmp/menu.png" &&
        ! same "$tmp/menu.png" "$tmp/no-menu.png"
}
click "mx + 3" "my + 200" 3
poll 5 menu_open || fail "a right click on the board opened no menu"
click "mx + 33" "my + 212"
about=
poll 5 find_about || fail "the menu's item did not open the About window"
# Until the menu has gone, a click anywhere else only closes it.
menu_gone() { ! menu_open; }
poll 5 menu_gone || fail "the menu stayed open after its item was chosen"
read -r ax ay aw ah < <(geometry "$about")
[[ "$aw $ah" == "260 145" ]] || fail "the About window's client area is ${aw}x$ah"
poll 3 about_in_front || fail "the About window did not come up in front"
opened_lines() { [[ -f $tmp/opened && $(wc -l <"$tmp/opened") -ge $1 ]]; }
click "ax + 100" "ay + 18"
poll 5 opened_lines 1 || fail "a click on the product name opened nothing"
echo "ok: the menu opened the About window in front; its product name opened $(head -n 1 "$tmp/opened")"

# --- a click on the disabled main window, beside the About window: sway raises the main window,
# and the About window must come back in front, its product name again in reach
click "mx + 3" "my + 300"
# Until sway has taken the click, the About window is still in front, and about to be mapped anew:
# asked at once, the answer would come too early.
sleep 1
poll 3 about_in_front || fail "a click on the disabled main window left the About window behind"
read -r ax ay aw ah < <(geometry "$about")
click "ax + 100" "ay + 18"
poll 5 opened_lines 2 || fail "after a click on the main window, the About window's product name opened nothing"
echo "ok: a click on the disabled main window brought the About window back in front"

# --- closed as sway closes a window, the About window gives the main window back
swaymsg "[con_id=$about] kill" >/dev/null
poll 5 no_about || fail "the About window did not close"
move_a_tile
echo "ok: the About window closed; the main window plays again"

close_button_ends_game 5
[[ ! -s $tmp/game.log ]] || fail "the game wrote to its output: $(head -n 5 "$tmp/game.log")"
echo "ok: nothing on the game's output"
