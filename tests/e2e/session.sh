# Sourced by the end-to-end tests: a private X server under a window manager, the mouse and the
# screen (xdotool, ImageMagick), and what they tell of the game's windows, board and menu.
#
# Sourcing it checks the tools (exit 77, which the test command counts as skipped, only without
# Xvfb or xdotool) and sources scripts/lib/xsession.sh (the scratch folder $tmp, fail, poll, the
# exit trap). start_session then starts the X server and openbox. The functions read the sourcing
# script's game_pid (the game's process, whose windows are looked for), main (its main window), mx
# and my (where that window stands), background (the main window's background picture) and shots
# (a folder for the screenshots kept, or empty).

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xsession.sh"

game_pid=
fail_details() {
    if [[ -s $tmp/game.log ]]; then
        echo "--- the game's output:" >&2
        tail -n 20 "$tmp/game.log" >&2
    fi
    [[ -n ${shots:-} && -f $tmp/screen.png ]] && cp "$tmp/screen.png" "$shots/e2e-failure.png"
}
# The game ends first, while the X server it draws on is still up.
end_game() {
    [[ -n $game_pid ]] || return 0
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
}
at_exit+=(end_game)

for tool in openbox xprop xwininfo xev import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# --- the X server, on a display number it picks itself, and the window manager
start_session() {
    start_x --wm ||
        fail "the X server or openbox did not start: $(cat "$tmp"/*.log 2>/dev/null)"
}

# --- windows, mouse and screen
find_main() { # the game's visible window named Pavimo
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up"
    main=$(xdotool search --all --onlyvisible --pid "$game_pid" --name '^Pavimo$' 2>/dev/null | head -n 1)
    [[ -n $main ]]
}
geometry() { # geometry WINDOW: "x y width height" of its client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
unmapped() { ! mapped "$1"; }
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
screen() { import -window root "$tmp/screen.png"; }
at() { xdotool mousemove --sync $(($1)) $(($2)); }
click() { at "$1" "$2" && xdotool click "${3:-1}"; }
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

button_down() { xdotool mousedown "$1"; }
button_up() { xdotool mouseup "$1"; }

# Drags with the left button from (x, y) by (dx, dy), in eight steps.
drag() {
    local x=$(($1)) y=$(($2)) dx=$3 dy=$4 step
    at "$x" "$y"
    button_down 1
    sleep 0.2
    for step in 1 2 3 4 5 6 7 8; do
        at "x + dx * step / 8" "y + dy * step / 8"
        sleep 0.03
    done
    button_up 1
}

# --- the board as seen on screen. The hole shows the background's empty board:
# every cell is compared with the background, and the hole differs only in its outline.
board_shot() { # board_shot FILE: the board part of the screen
    screen && convert "$tmp/screen.png" -crop "400x400+$((mx + 9))+$((my + 29))" +repage "$1"
}
main_shot() { # main_shot FILE: the main window as on the screen
    screen && convert "$tmp/screen.png" -crop "420x439+$mx+$my" +repage "$1"
}
find_hole() { # sets hole_column, hole_row (1..4) from a board shot
    local cells
    cells=$(convert "$1" \( "$background" -crop 400x400+9+29 +repage \) -compose difference \
        -composite -colorspace gray -threshold 0 -filter box -resize '4x4!' -depth 16 txt:- |
        awk -F'[,: ()]+' '/^[0-3],[0-3]:/ && $4 < 3277 {print $1 + 1, $2 + 1}')
    [[ $(wc -l <<<"$cells") == 1 && -n $cells ]] || return 1
    read -r hole_column hole_row <<<"$cells"
}
cell_of() { # cell_of SHOT COLUMN ROW OUT
    convert "$1" -crop 100x100+$((($2 - 1) * 100))+$((($3 - 1) * 100)) +repage "$4"
}
neighbour() { # a cell beside the hole: sets column, row
    if ((hole_column > 1)); then column=$((hole_column - 1)) row=$hole_row
    else column=$((hole_column + 1)) row=$hole_row; fi
}
tile_click() { click "mx + 9 + ($1 - 1) * 100 + 50" "my + 29 + ($2 - 1) * 100 + 50"; }
settled_hole() { board_shot "$tmp/after.png" && find_hole "$tmp/after.png" && ((hole_column == column && hole_row == row)); }
# Clicks the tile beside the hole; it must slide into the hole with its picture.
move_a_tile() {
    board_shot "$tmp/before.png"
    poll 5 find_hole "$tmp/before.png" || fail "no hole on the board (picture not dealt?)"
    local from_column=$hole_column from_row=$hole_row
    neighbour
    tile_click "$column" "$row"
    poll 5 settled_hole || fail "a click on tile $column,$row beside the hole $from_column,$from_row moved nothing"
    cell_of "$tmp/before.png" "$column" "$row" "$tmp/tile.png"
    cell_of "$tmp/after.png" "$from_column" "$from_row" "$tmp/moved.png"
    same "$tmp/tile.png" "$tmp/moved.png" || fail "the moved tile does not show its picture in the hole"
}
board_dealt() { board_shot "$tmp/before.png" && find_hole "$tmp/before.png"; }

# A drag on the title strip moves the window by the drag's distance; with a shot folder the window
# is kept there as $1 after it.
drag_moves_window() {
    local dx=-120 dy=-80
    drag "mx + 150" "my + 12" $dx $dy
    moved_to() { [[ $(geometry "$main") == "$((mx + dx)) $((my + dy)) 420 439" ]]; }
    poll 3 moved_to || fail "a drag of $dx,$dy from $mx,$my left the window at $(geometry "$main")"
    read -r mx my mw mh < <(geometry "$main")
    if [[ -n $shots ]]; then
        sleep 0.3
        main_shot "$shots/$1"
    fi
    echo "ok: a drag on the strip moved the window"
}

# The close button ends the game, within $1 seconds, with status 0.
close_button_ends_game() {
    click "mx + 400" "my + 10"
    poll "$1" ended || fail "the close button did not end the game"
    wait "$game_pid"
    local status=$?
    game_pid=
    ((status == 0)) || fail "the game ended with status $status"
    echo "ok: the close button ended the game with status 0"
}

# The game's first window: found within $1 seconds, 420 x 439 centred on the 1024 x 768 screen
# with no frame, its strip drawn, a board dealt; then a click moves a tile. Sets main, mx, my.
first_window() {
    main=
    poll "$1" find_main || fail "the main window did not appear"
    read -r mx my mw mh < <(geometry "$main")
    [[ "$mx $my $mw $mh" == "302 164 420 439" ]] ||
        fail "main window at $mx,$my size ${mw}x$mh; expected 420x439 centred at 302,164"
    [[ $(xprop -id "$main" _NET_FRAME_EXTENTS) == *"= 0, 0, 0, 0" ]] ||
        fail "the main window has a frame"
    poll 10 strip_drawn || fail "the main window's title strip is not where the window stands"
    poll 10 board_dealt || fail "the board never showed"
    move_a_tile
    echo "ok: the window is frameless and centred; a click moved a tile"
}

# The minimize button drawn raised, its picture beside the background's.
minimize_raised() {
    main_shot "$tmp/main.png" && convert "$tmp/main.png" -crop 18x27+371+0 +repage "$tmp/minimize.png" &&
        same "$tmp/minimize.png" "$(dirname "$background")/minimize.bmp"
}

# The title strip drawn from the background where the window stands: it is up and takes the mouse.
strip_drawn() {
    read -r mx my mw mh < <(geometry "$main")
    screen && convert "$tmp/screen.png" -crop "360x29+$mx+$my" +repage "$tmp/strip.png" &&
        convert "$background" -crop 360x29+0+0 +repage "$tmp/strip-expected.png" &&
        same "$tmp/strip.png" "$tmp/strip-expected.png"
}

find_report() { # the game's error report, a window named after the program: sets report
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up"
    report=$(xdotool search --onlyvisible --pid "$game_pid" --name '^pavimo$' 2>/dev/null | head -n 1)
    [[ -n $report ]]
}

# --- the menu and the About window
game_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null; }
override() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
popup_open() { # the context menu is the game's one override-redirect window
    local id
    for id in $(game_windows); do
        override "$id" && popup=$id && return 0
    done
    return 1
}
no_popup() {
    local id
    for id in $(game_windows); do
        override "$id" && return 1
    done
    return 0
}
about_open() { # the About window is the game's other ordinary window
    local id
    for id in $(game_windows); do
        [[ $id != "$main" ]] && ! override "$id" && about=$id && return 0
    done
    return 1
}
# Right-clicks (x, y) and chooses the menu's one item; the About window must show. Sets about and
# its client area ax, ay, aw, ah.
open_about() {
    local popup='' px py pw ph
    click "$1" "$2" 3
    poll 5 popup_open || fail "a right click at $(($1)),$(($2)) opened no menu"
    read -r px py pw ph < <(geometry "$popup")
    click "px + pw / 2" "py + ph / 2"
    poll 5 about_open || fail "the menu's item did not open the About window"
    [[ $(xprop -id "$about" _NET_WM_NAME) == *'"О программе..."' ]] || fail "the About window's title is wrong"
    read -r ax ay aw ah < <(geometry "$about")
    [[ "$aw $ah" == "260 145" ]] || fail "the About window's client area is ${aw}x$ah"
}
stacked_above() { # stacked_above UPPER LOWER
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g')
    [[ " $order " == *" $(printf '0x%x' "$2") "*"$(printf '0x%x' "$1") "* ]]
}
# Whether the About window's frame, the window manager's border included, stands in the middle
# of the work area within 2 pixels. Sets ax ay aw ah to its client area, left right top bottom
# to the frame's widths, frame_x frame_y frame_w frame_h to the frame, and off_x off_y to twice
# how far the frame's centre lies from the area's.
about_centred() {
    local area_x area_y area_w area_h
    read -r ax ay aw ah < <(geometry "$about")
    read -r left right top bottom < <(xprop -id "$about" _NET_FRAME_EXTENTS | tr -d ',' |
        awk '{print $3, $4, $5, $6}')
    read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | tr -d ',' |
        awk '{print $3, $4, $5, $6}')
    [[ -n $bottom && -n $area_h ]] || return 1
    frame_x=$((ax - left)) frame_y=$((ay - top)) frame_w=$((aw + left + right))
    frame_h=$((ah + top + bottom))
    off_x=$((2 * (frame_x - area_x) + frame_w - area_w)) off_y=$((2 * (frame_y - area_y) + frame_h - area_h))
    ((${off_x#-} <= 4 && ${off_y#-} <= 4))
}
# The About window, its frame included, in the middle of the work area, or the test fails.
about_stands_centred() {
    poll 3 about_centred ||
        fail "the About window's frame first shows at $frame_x,$frame_y (${frame_w}x$frame_h), $((off_x / 2)),$((off_y / 2)) px off the work area's centre"
    echo "ok: the About window's frame stands centred on the work area ($((off_x / 2)),$((off_y / 2)) px off)"
}
# The main window as it was shown in main-before-about.png.
main_unchanged() {
    main_shot "$tmp/main-now.png" && same "$tmp/main-before-about.png" "$tmp/main-now.png"
}
# The top-level windows' placements as the X server tells them, from watch_frames on: a line
# "create|configure|map WINDOW X Y" for each. Started before a window shows, it sees the frame's
# first mapping and every move after it, however quick.
watch_frames() {
    xev -root -event substructure >"$tmp/frames.log" 2>/dev/null </dev/null &
    pids+=($!)
    sleep 0.2
}
frame_events() {
    awk '/^(CreateNotify|ConfigureNotify|MapNotify) event/ {kind = tolower(substr($1, 1, length($1) - 6)); next}
         kind != "" && /window 0x/ {
             match($0, /window 0x[0-9a-f]+, /)
             window = substr($0, RSTART + 7, RLENGTH - 9)
             x = y = ""
             if (match($0, /\(-?[0-9]+,-?[0-9]+\)/)) {
                 split(substr($0, RSTART + 1, RLENGTH - 2), at, ",")
                 x = at[1]; y = at[2]
             }
             print kind, window, x, y
             kind = ""
         }' "$tmp/frames.log"
}
# Whether the frame around window $1 was first mapped at (x, y) = ($2, $3) and has not moved
# since. Sets frame_at to "X,Y" of the first mapping and frame_moves to the places it went after.
frame_stayed() {
    local frame
    frame=$(xwininfo -children -id "$1" | awk '/Parent window id/ {print $4}')
    read -r frame_at frame_moves < <(frame_events | awk -v w="$frame" '
        $2 != w {next}
        $1 == "create" || ($1 == "configure" && !mapped) {x = $3; y = $4; next}
        $1 == "map" && !mapped {mapped = 1; first = x "," y; next}
        $1 == "configure" && mapped && ($3 != x || $4 != y) {x = $3; y = $4; moves = moves " " x "," y}
        END {print first moves}')
    [[ $frame_at == "$2,$3" && -z $frame_moves ]]
}
about_in_front() {
    mapped "$about" && [[ $(xprop -root _NET_ACTIVE_WINDOW) == *"$(printf '0x%x' "$about")" ]] &&
        stacked_above "$about" "$main"
}
