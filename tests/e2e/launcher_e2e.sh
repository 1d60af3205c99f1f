#!/usr/bin/env bash
# The installed launcher as the menu starts it, with a fresh home, under a real X server: its lock
# on the picture folder ends with the game even while a page the game opened stays open, a
# launcher killed while copying leaves a temporary that a later one removes, and a picture folder
# that cannot be made is shown to the player instead of failing unseen.
#
#   launcher_e2e.sh BUILD_DIR SOURCE_DIR
#
# Exits 77, which the test command counts as skipped, only without Xvfb or xdotool.
set -u

source "$(dirname "$0")/session.sh"

build=$(realpath "$1")
source=$(realpath "$2")
background=$source/assets/background.bmp
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cannot install the build: $(cat "$tmp/install.log")"
start_session

home=$tmp/home
graph=$home/.local/share/pavimo/Graph
mkdir -p "$home" "$tmp/runtime" "$tmp/bin"
chmod 700 "$tmp/runtime"
# A browser that stays open: it notes its process and lives on after the game.
cat >"$tmp/bin/xdg-open" <<EOF
#!/bin/sh
echo \$\$ >>"$tmp/browsers"
exec sleep 60
EOF
chmod +x "$tmp/bin/xdg-open"
end_browsers() {
    [[ -f $tmp/browsers ]] && kill $(cat "$tmp/browsers") 2>/dev/null
    return 0
}
at_exit+=(end_browsers)

# launch [NAME=VALUE...]: the installed launcher with only what a desktop session gives it (and
# the assignments); its process, which becomes the game, in game_pid.
launch() {
    env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$tmp/bin:$prefix/bin:/usr/bin:/bin" \
        XDG_RUNTIME_DIR="$tmp/runtime" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} "$@" \
        "$prefix/bin/pavimo" >"$tmp/game.log" 2>&1 &
    game_pid=$!
}
game_window() {
    main=
    poll 20 find_main || fail "no game window"
    poll 10 strip_drawn || fail "the game window was never drawn"
}
# Each game's window stands where the last one did: the pointer leaves its close button first.
close_game() {
    xdotool mousemove 0 0
    close_button_ends_game 5
}

echo "== a page the game opened holds no lock on the picture folder"
launch
game_window
open_about "mx + 3" "my + 200"
click "ax + 100" "ay + 18"
poll 5 test -s "$tmp/browsers" || fail "a click on the About window's address opened nothing"
xdotool windowactivate --sync "$about" key alt+F4
poll 5 unmapped "$about" || fail "Alt+F4 did not close the About window"
close_game
mv "$graph/5.grl" "$graph/5.bmp"
kill -0 $(cat "$tmp/browsers") || fail "the page opened by the game did not stay open"
launch
game_window
[[ -f $graph/5.grl && ! -e $graph/5.bmp ]] ||
    fail "with the game closed and its page still open, 5.bmp was not renamed back: $(ls "$graph")"
close_game
echo "ok: with the game closed and its page open, a stranded 5.bmp was renamed back"

echo "== a launcher killed while copying leaves a temporary that a later one removes"
rm -r "$home/.local/share/pavimo"
# Copies part of the first picture, then kills the launcher that runs it.
mkdir "$tmp/killing"
cat >"$tmp/killing/cp" <<'EOF'
#!/bin/sh
head -c 4096 "$1" >"$2"
kill -KILL $PPID
EOF
chmod +x "$tmp/killing/cp"
launch PATH="$tmp/killing:/usr/bin:/bin"
wait "$game_pid" 2>/dev/null
game_pid=
left=$(cd "$graph" && ls -A)
[[ $left =~ ^\.1\.grl\.pavimo-[[:alnum:]]{6}$ ]] || fail "the killed launcher left '$left'"
# Beside it, files that are no launcher's temporary of that shape, or not a stale one.
mine=("1.grl.pavimo-Ab12Cd" ".1.grl.pavimo-Ab12C" ".pavimo-Ab12Cd" ".1.grl.tmp-Ab12Cd" ".1.grl.backup")
for name in "${mine[@]}"; do
    echo "$name" >"$graph/$name"
done
mkdir "$graph/.2.grl.pavimo-Ab12Cd"
ln -s "$left" "$graph/.3.grl.pavimo-Ab12Cd"
touch -h -d '2 hours ago' "$graph"/.* "$graph"/*
echo fresh >"$graph/.4.grl.pavimo-Ab12Cd" # perhaps a copy in progress
launch
game_window
[[ ! -e $graph/$left ]] || fail "the killed launcher's $left is still there"
for name in "${mine[@]}" .2.grl.pavimo-Ab12Cd .3.grl.pavimo-Ab12Cd .4.grl.pavimo-Ab12Cd; do
    [[ -e $graph/$name || -L $graph/$name ]] || fail "$name was removed"
done
for number in $(seq 1 10); do
    cmp -s "$source/Graph/$number.grl" "$graph/$number.grl" || fail "$number.grl not made"
done
close_game
echo "ok: the temporary left by a killed launcher was removed, nothing else"

echo "== a picture folder that cannot be made is shown to the player"
# cannot_make CASE: the launcher starts the game, whose error report shows; the cause is kept.
cannot_make() {
    report=
    poll 20 find_report || fail "$1: nothing shown to the player: $(cat "$tmp/game.log")"
    grep -q 'mkdir' "$tmp/game.log" || fail "$1: the reason is not told: $(cat "$tmp/game.log")"
    xdotool windowactivate --sync "$report" key Return
    poll 15 unmapped "$report" || fail "Return did not close the report"
    game_window
    close_game
    echo "ok: $1: the game's report showed"
}
rm -r "$graph"
echo mine >"$graph"
launch
cannot_make "Graph is a file"
[[ $(cat "$graph") == mine ]] || fail "the file named Graph changed"

rm "$graph"
ln -s "$tmp/nowhere" "$graph"
launch
cannot_make "Graph is a dangling link"
[[ -L $graph && ! -e $tmp/nowhere ]] || fail "the dangling Graph link changed"

read_only=$tmp/read-only
mkdir "$read_only"
chmod a-w "$read_only"
if ((EUID == 0)); then # the superuser writes past permissions, not past the immutable flag
    chattr +i "$read_only" || fail "cannot make a read-only folder"
    at_exit+=("chattr -i '$read_only'")
fi
launch XDG_DATA_HOME="$read_only"
cannot_make "the data folder is read-only"

echo "== a picture folder that cannot be opened is told in the launcher's words alone"
# The superuser opens any folder, so there the launcher runs as an ordinary user, in a folder that
# user can reach, with a stand-in that only ends for the game: that user may not use this display.
unreadable=$(mktemp -d /tmp/pavimo-unreadable.XXXXXX)
at_exit+=("rm -rf '$unreadable'")
chmod 755 "$unreadable"
cp -a "$prefix" "$unreadable/prefix"
printf '#!/bin/sh\nexit 0\n' >"$unreadable/prefix/libexec/pavimo/pavimo"
mkdir -p "$unreadable/home/.local/share/pavimo/Graph"
player=()
if ((EUID == 0)); then
    chown -R 65534:65534 "$unreadable/home"
    player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 000 "$unreadable/home/.local/share/pavimo/Graph"
"${player[@]}" env -i HOME="$unreadable/home" PATH=/usr/bin:/bin "$unreadable/prefix/bin/pavimo" \
    2>"$tmp/unreadable.log" || fail "the launcher failed: $(cat "$tmp/unreadable.log")"
said=$(cat "$tmp/unreadable.log")
[[ $said == "pavimo: cannot use the picture folder $unreadable/home/.local/share/pavimo/Graph; starting without pictures" ]] ||
    fail "the launcher said: $said"
echo "ok: the launcher told an unreadable picture folder in one sentence of its own"
