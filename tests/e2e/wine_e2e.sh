#!/usr/bin/env bash
# Plays the Windows build of the game under Wine in a real X server under a window manager,
# through the mouse and the screen only, and solves a whole board with real clicks.
#
#   wine_e2e.sh LOADER PREFIX GAME SOLVER SOURCE_DIR [SHOT_DIR]
#
# LOADER is Wine's loader matching the game (wine or wine64), PREFIX the Wine prefix these runs
# keep (made on the first run), GAME the built pavimo.exe, SOLVER the built pavimo-solve15.exe,
# SOURCE_DIR the checkout (its Graph/ pictures, the background picture, the About window's
# addresses). With SHOT_DIR (or PAVIMO_E2E_SHOTS) the game's screenshot is kept there as
# screenshot-wine.png.
# Exits 77, which the test command counts as skipped, only without Xvfb or xdotool.
set -u

source "$(dirname "$0")/wine_session.sh"

wine_test_arguments "$@"
solver=$helper
start_wine_session "$1" "$2"

# --- the registry
# A fresh start: no progress saved by an earlier run.
reg_run delete 'HKCU\Software\Pavimo' /f >/dev/null

# The shell opens an address with the program registered for its scheme. Here that program is
# cmd, which notes the address in a file instead of opening it.
source "$source/ui/maker.env"
web=$PAVIMO_WEB_ADDRESS mail=$PAVIMO_MAIL_ADDRESS
opened=$tmp/opened
note="C:\\windows\\system32\\cmd.exe /c echo %1>>Z:${opened//\//\\}"
for scheme in "${web%%:*}" mailto; do
    reg_run add "HKCR\\$scheme\\shell\\open\\command" /ve /d "$note" /f >/dev/null ||
        fail "cannot register a program for $scheme: addresses"
done

# --- the game, in a folder of its own. Its first picture is sixteen squares of one colour each,
# so that a screenshot tells which piece every tile holds; the others are the shipped ones.
mkdir -p "$tmp/play/Graph"
cp "$source"/Graph/*.grl "$tmp/play/Graph/" || fail "no pictures in $source/Graph"
colour() { echo "rgb($((16 * $1)),$((255 - 16 * $1)),$((97 * $1 % 256)))"; }
rows=()
for row in 0 1 2 3; do
    squares=()
    for column in 1 2 3 4; do
        squares+=(-size 100x100 "xc:$(colour $((row * 4 + column)))")
    done
    rows+=(\( "${squares[@]}" +append \))
done
convert "${rows[@]}" -append -type TrueColor "BMP3:$tmp/play/Graph/1.grl" ||
    fail "cannot make the coloured picture"
convert "$tmp/play/Graph/1.grl" "$tmp/coloured.png"

start_game

first_window 30

# --- the whole board solved through clicks: the pieces read from the screen, a solution worked
# out, every one of its moves clicked
pieces() { # the pieces on the board, row by row, 16 for the hole
    local shot=$tmp/pieces.png
    board_shot "$shot"
    convert "$shot" -sample '4x4!' -depth 8 txt:- | awk -v colours="$(for p in $(seq 15); do
        colour "$p"; done)" '
        BEGIN { n = split(colours, list, "\n"); for (p = 1; p <= n; p++) piece[list[p]] = p }
        /^[0-3],[0-3]:/ {
            match($0, /\(([0-9]+),([0-9]+),([0-9]+)/)
            split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
            key = "rgb(" c[1] "," c[2] "," c[3] ")"
            printf "%s ", (key in piece) ? piece[key] : 16
        }'
}
full_picture() { board_shot "$tmp/board.png" && same "$tmp/board.png" "$tmp/coloured.png"; }
for attempt in 1 2 3; do
    board=$(pieces)
    echo "the board: $board"
    [[ $(tr ' ' '\n' <<<"$board" | grep -c .) == 16 &&
        $(tr ' ' '\n' <<<"$board" | sort -un | grep -c .) == 16 ]] ||
        fail "cannot tell the pieces on the board: $board"
    # shellcheck disable=SC2086 # the sixteen pieces are sixteen arguments
    clicks=$(wine_run "$solver" $board) || fail "no solution for $board"
    clicks=${clicks//$'\r'/}
    last=
    for cell in $clicks; do
        # Two clicks at one place in quick succession would make a double click.
        [[ $cell == "$last" ]] && sleep 0.6
        tile_click "($cell - 1) % 4 + 1" "($cell - 1) / 4 + 1"
        last=$cell
    done
    poll 5 full_picture && break
    echo "the board is not solved after $(wc -w <<<"$clicks") clicks; reading it again"
done
full_picture || fail "the solved board does not show the full picture"
gate=$(reg_run query 'HKCU\Software\Pavimo' /v gate)
[[ $gate =~ gate[[:space:]]+REG_DWORD[[:space:]]+0x1($|[^0-9a-f]) ]] ||
    fail "after picture 1 was solved the registry holds: $gate"
echo "ok: $(wc -w <<<"$clicks") clicks solved the board; the full picture shows and gate is 1"

click "mx + 200" "my + 200"
poll 10 board_dealt || fail "a click on the full picture dealt no next board"

# --- a drag on the title strip moves the window by the drag's distance
drag_moves_window screenshot-wine.png

# --- the menu from a right click on the strip, the About window from its item
about=
main_shot "$tmp/main-before-about.png"
open_about "mx + 200" "my + 12"
about_stands_centred
# Away from the main window, so that what the main window shows can be compared.
xdotool windowmove "$about" 700 500
about_away() { read -r ax ay aw ah < <(geometry "$about") && ((ax >= 700 && ay >= 500)); }
poll 3 about_away || fail "the About window could not be moved: $(geometry "$about")"
stacked_above "$about" "$main" || fail "the About window is not above the main window"
# The main window is disabled: a tile click moves nothing, a right click opens no menu, and the
# About window stays above it.
board_shot "$tmp/before.png"
find_hole "$tmp/before.png" || fail "no hole on the board"
neighbour
tile_click "$column" "$row"
click "mx + 3" "my + 200" 3
sleep 0.5
no_popup || fail "the disabled main window opened its menu"
main_unchanged || fail "the main window changed while the About window was up"
stacked_above "$about" "$main" || fail "a click on the main window put it above the About window"
echo "ok: the About window opened from the menu and stays above the disabled main window"

# Both labels ask the shell; the registered program notes what it was given.
opened_lines() { [[ -f $opened && $(wc -l <"$opened") -ge $1 ]]; }
click "ax + 100" "ay + 18"
poll 10 opened_lines 1 || fail "a click on the product name opened nothing"
click "ax + 175" "ay + 39"
poll 10 opened_lines 2 || fail "a click on the credit line opened nothing"
[[ $(tr -d '\r' <"$opened") == "$web"$'\n'"mailto:$mail" ]] ||
    fail "opened $(tr -d '\r' <"$opened" | tr '\n' ' '), expected $web and mailto:$mail"
echo "ok: the About window's labels opened $web and mailto:$mail through the shell"

xdotool windowactivate --sync "$about" key alt+F4
poll 5 unmapped "$about" || fail "Alt+F4 did not close the About window"
move_a_tile

# --- the close button ends the program
close_button_ends_game 10

# --- a picture that is a link to itself reports what it does on Linux, where the link is renamed
# and cannot be opened: Wine refuses the rename already. Which picture comes next does not matter,
# as every one is such a link. The report's text is read from Wine's trace of its message boxes.
for number in $(seq 1 10); do
    ln -sf "$number.grl" "$tmp/play/Graph/$number.grl"
done
(cd "$tmp/play" && WINEDEBUG=trace+msgbox exec "$loader" "$game" </dev/null >"$tmp/game.log" 2>&1) &
game_pid=$!
reported() { grep -aq 'MSGBOX_OnInit L"Cannot open file Graph\\\\[0-9]*\.bmp\."' "$tmp/game.log"; }
poll 30 reported || fail "no report that the picture cannot be opened: $(grep -a MSGBOX "$tmp/game.log")"
end_game
game_pid=
echo "ok: a picture that is a link to itself cannot be opened, in the words the Linux game uses"
