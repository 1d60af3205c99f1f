#!/usr/bin/env bash
# The Windows build of the game under Wine at the screen's scales of 100 %, 150 % and 200 %
# (96, 144 and 192 dots per inch), in a real X server under a window manager, through the mouse
# and the screen only. At 96 the game's window is taken as the reference; at each other scale
#   - the main window is the reference's size times the scale, centred, and the About window's
#     client area too;
#   - the main window is its picture scaled by nearest neighbour, pixel for pixel (at 200 % every
#     pixel an exact 2 x 2 block), and that picture's frame is the reference's frame, pixel for
#     pixel, and its tiles are the reference's tiles;
#   - a click on a tile beside the hole, at its scaled place, moves it; a drag on the strip
#     moves the window, a right click on it opens the menu, and the close button ends the game,
#     each at its scaled place;
#   - the About window's text is drawn at the scaled size.
# The differing pixels of each comparison are printed; every one must be 0.
#
# The window at 96 is also told that it went to a screen at 192 and back (the system's
# WM_DPICHANGED), and must then pass the same checks.
#
#   wine_scale_e2e.sh LOADER PREFIX GAME RESCALE SOURCE_DIR [SHOT_DIR]
#
# LOADER is Wine's loader matching the game (wine or wine64), PREFIX the Wine prefix these runs
# keep (made on the first run), GAME the built pavimo.exe, RESCALE the built pavimo-e2e-rescale.exe
# (rescale.cpp), SOURCE_DIR the checkout (its Graph/ pictures and the background picture). With
# SHOT_DIR (or PAVIMO_E2E_SHOTS) the windows at each scale are kept there as scale-DPI.png and
# about-DPI.png. Exits 77, which the test command counts as skipped, only without Xvfb or
# xdotool.
set -u

source "$(dirname "$0")/wine_session.sh"

wine_test_arguments "$@"
rescale=$helper
# A screen that holds the window at 200 %.
screen_width=1920 screen_height=1200
screen_size=${screen_width}x$screen_height
start_wine_session "$1" "$2"

mkdir -p "$tmp/play/Graph"
cp "$source"/Graph/*.grl "$tmp/play/Graph/" || fail "no pictures in $source/Graph"

# --- the scale. A game pixel x covers the screen's pixels from up(x) to up(x + 1) - 1: those whose
# centres fall in it (scaled.py says it for whole pictures).
dpi=96
set_dpi() {
    reg_run add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
up() { echo $(((2 * $1 * dpi - 96 + 191) / 192)); }
scaled() { # scaled IN OUT: a picture in the game's pixels as the screen must show it
    convert "$1" -depth 8 "ppm:$tmp/game.ppm" &&
        python3 "$(dirname "$0")/scaled.py" "$dpi" "$tmp/game.ppm" "$tmp/scaled.ppm" &&
        convert "$tmp/scaled.ppm" "$2"
}

# The helpers of session.sh name the main window's points in the game's pixels (mx + 9 …) and
# crop its shots at the game's sizes; here they land on the screen's pixels, and the shots are
# taken back to the game's pixels by the same sampling.
at() {
    local x=$(($1)) y=$(($2))
    xdotool mousemove --sync $((mx + $(up $((x - mx))))) $((my + $(up $((y - my)))))
}
# Any one of the pixels a game pixel covers will do here: where they differ, the block
# comparison fails.
main_shot() { # main_shot FILE: the main window in the game's pixels
    screen && convert "$tmp/screen.png" -crop "$(up 420)x$(up 439)+$mx+$my" +repage \
        -sample '420x439!' "$1"
}
board_shot() { main_shot "$1" && convert "$1" -crop 400x400+9+29 +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

# --- one run of the game at a scale: its main window found where it must be and dealt.
start_at_scale() {
    start_game
    main=
    poll 30 find_main || fail "the main window did not appear at $dpi dpi"
    read -r mx my mw mh < <(geometry "$main")
    echo "at $dpi dpi the main window is ${mw}x$mh at $mx,$my"
    [[ "$mw $mh" == "$(up 420) $(up 439)" ]] ||
        fail "at $dpi dpi the main window is ${mw}x$mh, expected $(up 420)x$(up 439)"
    # Centred on the screen, to within the rounding of the game's pixels.
    local off_x=$((2 * mx + mw - screen_width)) off_y=$((2 * my + mh - screen_height))
    ((${off_x#-} <= 2 * dpi / 96 + 1 && ${off_y#-} <= 2 * dpi / 96 + 1)) ||
        fail "at $dpi dpi the main window at $mx,$my is not centred"
    poll 10 board_dealt || fail "at $dpi dpi the board never showed"
}

# --- the reference at 96: the game's own pixels.
play_at() {
    dpi=$1
    set_dpi "$dpi"
    # A fresh start: the first picture, at every scale.
    reg_run delete 'HKCU\Software\Pavimo' /f >/dev/null
    start_at_scale
}
play_at 96
main_shot "$tmp/reference.png"
masked() { # masked IN OUT: the frame alone, the board blacked out
    convert "$1" -fill black -draw 'rectangle 9,29 408,428' "$2"
}
cells() { # cells BOARD PREFIX: the 16 cells of a board shot as PREFIX-0.png … PREFIX-15.png
    convert "$1" -crop 100x100 +repage "$2-%d.png"
}
board_shot "$tmp/reference-board.png"
cells "$tmp/reference-board.png" "$tmp/reference-cell"

# The strip at its scaled place: a drag moves the window by the drag's distance on the screen, a
# right click opens the menu, whose item opens the About window, its client area scaled too.
# Sets about, ax, ay, aw, ah.
strip_and_about() {
    local dx=-120 dy=-80 x=$mx y=$my
    drag "mx + 150" "my + 12" "$dx" "$dy"
    local to_x=$((x + $(up $((150 + dx))) - $(up 150))) to_y=$((y + $(up $((12 + dy))) - $(up 12)))
    moved_to() { read -r mx my mw mh < <(geometry "$main") && [[ "$mx $my" == "$to_x $to_y" ]]; }
    poll 3 moved_to || fail "at $dpi dpi a drag on the strip left the window at $mx,$my, not $to_x,$to_y"
    local popup='' px py pw ph
    click "mx + 200" "my + 12" 3
    poll 5 popup_open || fail "at $dpi dpi a right click on the strip opened no menu"
    read -r px py pw ph < <(geometry "$popup")
    xdotool mousemove --sync $((px + pw / 2)) $((py + ph / 2)) click 1
    poll 5 about_open || fail "at $dpi dpi the menu's item did not open the About window"
    poll 3 about_centred || true
    echo "at $dpi dpi the About window's client area is ${aw}x$ah"
    [[ "$aw $ah" == "$(up 260) $(up 145)" ]] ||
        fail "at $dpi dpi the About window's client area is ${aw}x$ah, expected $(up 260)x$(up 145)"
    screen && convert "$tmp/screen.png" -crop "${aw}x$ah+$ax+$ay" +repage "$tmp/about.png"
    [[ -n $shots ]] && cp "$tmp/about.png" "$shots/about-$dpi.png"
    # Its text, right of the logo, is drawn at the scaled size: the ink's box is the reference's
    # times the scale, give or take a tenth for the font's hinting.
    read -r text_w text_h < <(convert "$tmp/about.png" \
        -crop "$(($(up 255) - $(up 82)))x$(($(up 140) - $(up 3)))+$(up 82)+$(up 3)" +repage \
        -fuzz 20% -trim -format '%w %h' info:)
    echo "at $dpi dpi the About window's text takes ${text_w}x$text_h"
    if ((dpi == 96)); then
        text_96="$text_w $text_h"
    else
        local want_w want_h
        read -r want_w want_h <<<"$text_96"
        want_w=$((want_w * dpi / 96)) want_h=$((want_h * dpi / 96))
        ((10 * text_w >= 9 * want_w && 10 * text_w <= 11 * want_w &&
            10 * text_h >= 9 * want_h && 10 * text_h <= 11 * want_h)) ||
            fail "at $dpi dpi the About window's text takes ${text_w}x$text_h, not about ${want_w}x$want_h"
    fi
    xdotool windowactivate --sync "$about" key alt+F4
    poll 5 unmapped "$about" || fail "Alt+F4 did not close the About window"
}
strip_and_about

# The window as it stands on the screen is its picture in the game's pixels scaled by nearest
# neighbour, with the reference's frame and the reference's tiles; a click on a tile at its
# scaled place moves it.
scaled_window_checks() {
    screen
    convert "$tmp/screen.png" -crop "$(up 420)x$(up 439)+$mx+$my" +repage "$tmp/window.png"
    convert "$tmp/window.png" -sample '420x439!' "$tmp/game-pixels.png"
    scaled "$tmp/game-pixels.png" "$tmp/blocks.png"
    [[ -n $shots ]] && cp "$tmp/window.png" "$shots/scale-$dpi$1.png"
    local blocks frame
    blocks=$(differing "$tmp/window.png" "$tmp/blocks.png")
    masked "$tmp/game-pixels.png" "$tmp/frame.png"
    frame=$(differing "$tmp/frame.png" "$tmp/reference-frame.png")
    echo "at $dpi dpi$1: $blocks pixels differ from blocks of the game's pixels;" \
        "$frame pixels of the frame differ from the reference's"
    [[ $blocks == 0 ]] || fail "at $dpi dpi$1 the window is not its pixels scaled by nearest neighbour"
    [[ $frame == 0 ]] || fail "at $dpi dpi$1 the frame is not the reference's frame"
    # Every tile is one of the reference's tiles: 15 cells match (the hole shows the
    # background's cell, which matches only where both holes stand alike).
    convert "$tmp/game-pixels.png" -crop 400x400+9+29 +repage "$tmp/board.png"
    cells "$tmp/board.png" "$tmp/cell"
    local matched=0 cell reference
    for cell in $(seq 0 15); do
        for reference in $(seq 0 15); do
            if [[ $(differing "$tmp/cell-$cell.png" "$tmp/reference-cell-$reference.png") == 0 ]]; then
                matched=$((matched + 1))
                break
            fi
        done
    done
    echo "at $dpi dpi$1: $matched of 16 cells are the reference's cells, pixel for pixel"
    ((matched >= 15)) || fail "at $dpi dpi$1 only $matched cells show the reference's tiles"
    move_a_tile
    echo "ok: at $dpi dpi$1 a click on a tile at its scaled place moved it"
}
masked "$tmp/reference.png" "$tmp/reference-frame.png"

# --- the window taken to a screen of another scale: the system's message, sent from outside.
rescaled_to() { # rescaled_to DPI X Y: the window told its new scale and place
    dpi=$1
    wine_run "$rescale" "$1" "$2" "$3" || fail "could not tell the window its scale"
    local want="$2 $3 $(up 420) $(up 439)"
    rescaled() { [[ $(geometry "$main") == "$want" ]]; }
    poll 5 rescaled || fail "rescaled to $dpi dpi at $2,$3, the window is at $(geometry "$main")"
    read -r mx my mw mh < <(geometry "$main")
    echo "rescaled to $dpi dpi the main window is ${mw}x$mh at $mx,$my"
}
rescaled_to 192 200 100
scaled_window_checks " (rescaled)"
rescaled_to 96 300 200
scaled_window_checks " (rescaled)"
close_button_ends_game 10

for scale in 144 192; do
    play_at "$scale"
    scaled_window_checks ""
    strip_and_about
    close_button_ends_game 10
done
