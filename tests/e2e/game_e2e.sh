#!/usr/bin/env bash
# Plays the built game in a real X server under a window manager, through the
# mouse and the screen only: xdotool for input, ImageMagick for screenshots.
#
#   game_e2e.sh GAME SOURCE_DIR [SHOT_DIR]
#
# GAME is the built program, SOURCE_DIR the checkout (its Graph/ pictures, the
# background picture and the About window's addresses). With SHOT_DIR (or
# PAVIMO_E2E_SHOTS) the screenshots of the game and of the About window are
# kept there as screenshot.png and about.png.
# PAVIMO_E2E_WRAPPER, when set, is a command the game runs under (a memory checker, say), and
# PAVIMO_E2E_PATIENCE (1 by default) multiplies every wait for the slower game it makes.
# Exits 77, which the test command counts as skipped, only without Xvfb or xdotool.
set -u

source "$(dirname "$0")/session.sh"

game=$(realpath "$1")
source=$(realpath "$2")
shots=${3:-${PAVIMO_E2E_SHOTS:-}}
background=$source/assets/background.bmp

[[ -x $game ]] || fail "no game at $game"
start_session

# --- the game, in a folder of its own, with a fake xdg-open that notes what it is asked to open
mkdir -p "$tmp/play/Graph" "$tmp/state" "$tmp/runtime" "$tmp/bin"
chmod 700 "$tmp/runtime"
if compgen -G "$source/Graph/*.grl" >/dev/null; then
    cp "$source"/Graph/*.grl "$tmp/play/Graph/"
else
    convert -size 400x400 xc: -sparse-color Bilinear '0,0 red 399,0 yellow 0,399 blue 399,399 lime' \
        -type TrueColor "BMP3:$tmp/play/Graph/1.grl" || fail "cannot make a picture"
fi
cat >"$tmp/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$tmp/opened"
EOF
chmod +x "$tmp/bin/xdg-open"

source "$source/ui/maker.env"
web=$PAVIMO_WEB_ADDRESS mail=$PAVIMO_MAIL_ADDRESS

# The game in its folder, under the wrapper if any; its process id in game_pid.
start_game() {
    local wrapper
    read -r -a wrapper <<<"${PAVIMO_E2E_WRAPPER:-}"
    (cd "$tmp/play" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_STATE_HOME="$tmp/state" \
        XDG_RUNTIME_DIR="$tmp/runtime" PATH="$tmp/bin:$PATH" "${wrapper[@]}" "$game" \
        >"$tmp/game.log" 2>&1) &
    game_pid=$!
}
start_game

first_window 15

# --- a drag on the title strip moves the window by the drag's distance
drag_moves_window screenshot.png

# --- a right click on the minimize button: raised again by its release, wherever the pointer is
click "mx + 380" "my + 10" 3
at "mx + 200" "my + 200"
poll 3 minimize_raised || fail "the minimize button stayed pressed after a right click"
echo "ok: the minimize button is raised after a right click's release"

# --- the About window, from a real right click and the menu's item
close_about() {
    xdotool windowactivate --sync "$about"
    xdotool key alt+F4
    poll 5 unmapped "$about" || fail "Alt+F4 did not close the About window"
    kill -0 "$game_pid" 2>/dev/null || fail "closing the About window ended the game"
}
about=
main_shot "$tmp/main-before-about.png"
watch_frames
open_about "mx + 3" "my + 200"
about_stands_centred
# Where it appears is where it stays: no jump once the window manager has said the frame.
sleep 1
frame_stayed "$about" "$frame_x" "$frame_y" ||
    fail "the About window's frame first showed at ${frame_at:-?} and then moved to ${frame_moves:-?}; it stands at $frame_x,$frame_y"
echo "ok: the About window's frame showed centred at once and stayed there"
sleep 0.3
if [[ -n $shots ]]; then
    screen && convert "$tmp/screen.png" -crop ${frame_w}x$frame_h+$frame_x+$frame_y +repage "$shots/about.png"
fi

# Both labels ask the shell; the fake xdg-open notes what it was given.
opened_lines() { [[ -f $tmp/opened && $(wc -l <"$tmp/opened") -ge $1 ]]; }
click "ax + 100" "ay + 18"
poll 5 opened_lines 1 || fail "a click on the product name opened nothing"
click "ax + 175" "ay + 39"
poll 5 opened_lines 2 || fail "a click on the credit line opened nothing"
[[ $(cat "$tmp/opened") == "$web"$'\n'"mailto:$mail" ]] ||
    fail "opened $(tr '\n' ' ' <"$tmp/opened"), expected $web and mailto:$mail"
mapped "$about" || fail "the About window went away after the label clicks"
at "ax + 200" "ay + 120" # off the labels, so that no hint shows
[[ $(xprop -id "$about" WM_TRANSIENT_FOR) == *"$(printf '0x%x' "$main")" ]] ||
    fail "the About window is not owned by the main window"
echo "ok: the About window opened from the menu; its labels opened $web and mailto:$mail"

# Away from the main window, so that what the main window shows can be compared.
xdotool windowmove "$about" 700 500
about_away() { read -r ax ay aw ah < <(geometry "$about") && ((ax >= 700 && ay >= 500)); }
poll 3 about_away || fail "the About window could not be moved: $(geometry "$about")"
away_x=$ax away_y=$ay
frame_x=$((ax - left)) frame_y=$((ay - top))

# Meanwhile the main window takes nothing: no tile click, no menu, no drag, no Alt+F4.
neighbour # of the hole the last move left
for inside in 50 10 90; do # a point of that tile that the About window does not cover
    tx=$((mx + 9 + (column - 1) * 100 + inside)) ty=$((my + 29 + (row - 1) * 100 + 50))
    ((tx < frame_x || tx >= frame_x + frame_w || ty < frame_y || ty >= frame_y + frame_h)) && break
done
click "$tx" "$ty"
click "mx + 3" "my + 200" 3
at "mx + 150" "my + 12"
xdotool mousedown 1 sleep 0.2 mousemove_relative --sync 40 30 mouseup 1
sleep 0.3
no_popup || fail "the disabled main window opened its menu"
[[ $(geometry "$main") == "$mx $my 420 439" ]] || fail "the disabled main window was dragged"
# A click on the disabled main window hands over to the About window, above it and active.
click "mx + 3" "my + 300"
poll 3 about_in_front || fail "a click on the disabled main window left the About window behind"
click "ax + 100" "ay + 18"
poll 5 opened_lines 3 || fail "after a click on the main window, the product name opened nothing"
click "ax + 175" "ay + 39"
poll 5 opened_lines 4 || fail "after a click on the main window, the credit line opened nothing"
at "ax + 200" "ay + 120"
# Minimized, the About window takes its owner along; the main window brought back from the
# taskbar hands over to it again.
xdotool windowminimize --sync "$about"
xdotool windowactivate "$main"
poll 3 about_in_front || fail "the main window brought back left the About window hidden"
tile_click "$column" "$row"
click "mx + 3" "my + 200" 3
sleep 0.3
no_popup || fail "the disabled main window opened its menu"
main_unchanged || fail "the main window changed while the About window was up"
echo "ok: the main window took no input while the About window was up and handed clicks over to it"

# Alt+F4 after a click on the main window closes the About window, never the main window;
# that gives the main window back, and a second showing is where it was closed.
click "mx + 3" "my + 300"
poll 3 about_in_front || fail "a click on the disabled main window left the About window behind"
xdotool key alt+F4
poll 5 unmapped "$about" || fail "Alt+F4 did not close the About window"
sleep 0.3
if ! mapped "$main" || ! kill -0 "$game_pid" 2>/dev/null; then
    fail "Alt+F4 closed the main window"
fi
move_a_tile
open_about "mx + 3" "my + 200"
[[ "$ax $ay" == "$away_x $away_y" ]] || fail "shown again at $ax,$ay, not where it was closed ($away_x,$away_y)"
close_about
echo "ok: closing the About window gave the main window back; shown again where it was closed"

# --- the close button ends the program
close_button_ends_game 5

# --- a failed start leaves the empty full picture over the board. A right click on it in the
# strip's rows opens the menu, which takes the button's release; the next click on it must still
# deal the next picture and leave the board playable.
mv "$tmp/play/Graph/1.grl" "$tmp/play/1.grl.kept"
[[ -f $tmp/play/Graph/2.grl ]] || cp "$tmp/play/1.grl.kept" "$tmp/play/Graph/2.grl"
start_game
report=
poll 15 find_report || fail "a missing first picture was not reported"
xdotool windowactivate --sync "$report" key Return
# Gone before the main window is looked for: window names are matched regardless of case.
poll 15 unmapped "$report" || fail "Return did not close the report"
main=
poll 15 find_main || fail "the main window did not appear after the report"
poll 10 strip_drawn || fail "the main window's title strip was never drawn"
popup=
click "mx + 200" "my + 29" 3
poll 5 popup_open || fail "a right click on the strip's rows opened no menu"
xdotool key Escape
poll 5 no_popup || fail "Escape did not close the menu"
click "mx + 200" "my + 200"
poll 10 board_dealt || fail "a click on the full picture after the menu dealt no board"
move_a_tile
move_a_tile
echo "ok: after a menu over the full picture, a click on it dealt the next board, which plays"

click "mx + 400" "my + 10"
poll 5 ended || fail "the close button did not end the game"
wait "$game_pid"
game_pid=
