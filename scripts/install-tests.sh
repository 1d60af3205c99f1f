#!/usr/bin/env bash
# Installs a build as a player's machine gets it and checks the result: the installed tree,
# the desktop entry and metainfo, the launcher with a fresh home under a real X server, and
# the Debian package's contents and control data.
#
#   install-tests.sh [BUILD_DIR]     (default: build/dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/dev}")

source "$root/scripts/lib/xsession.sh"

app=org.example.Pavimo
expected_tree() {
    cat <<LIST
bin/pavimo
bin/pavimo-grl
libexec/pavimo/pavimo
share/applications/$app.desktop
share/doc/pavimo/changelog.gz
share/doc/pavimo/copyright
share/lintian/overrides/pavimo
LIST
    for side in 32 48 64 128 256; do
        echo "share/icons/hicolor/${side}x$side/apps/$app.png"
    done
    echo share/man/man1/pavimo-grl.1.gz
    echo share/man/man6/pavimo.6.gz
    echo "share/metainfo/$app.metainfo.xml"
    for number in $(seq 1 10); do
        echo "share/pavimo/Graph/$number.grl"
    done
}

echo "== installed tree"
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
diff <(expected_tree | sort) <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the list above"
for program in bin/pavimo bin/pavimo-grl libexec/pavimo/pavimo; do
    [[ -x $prefix/$program ]] || fail "$program is not executable"
done
for number in $(seq 1 10); do
    cmp -s "$root/Graph/$number.grl" "$prefix/share/pavimo/Graph/$number.grl" ||
        fail "picture $number differs from Graph/$number.grl"
done
for side in 32 48 64 128 256; do
    size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${side}x$side/apps/$app.png")
    [[ $size == "${side}x$side" ]] || fail "the ${side}px icon is $size"
done
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$tmp/appstream.log" ||
    { cat "$tmp/appstream.log"; fail "appstreamcli rejects the metainfo"; }
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop")
[[ -x $prefix/bin/${exec_line%% *} ]] || fail "the desktop entry runs '$exec_line', not installed"
for manual in man1/pavimo-grl.1.gz man6/pavimo.6.gz; do
    zcat "$prefix/share/man/$manual" | grep -q '^\.SH EXAMPLES\|^\.SH FILES' ||
        fail "$manual is not a manual page"
done
echo "ok: $(expected_tree | wc -l) files, desktop entry and metainfo valid"

echo "== the launcher with a fresh home"
start_x || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
home=$tmp/home
mkdir -p "$home"
graph=$home/.local/share/pavimo/Graph

launch() { # launch NAME: starts the installed launcher as a player would, pid in $game
    env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$prefix/bin:/usr/bin:/bin" \
        XDG_RUNTIME_DIR="$tmp/runtime" "$prefix/bin/$exec_line" >"$tmp/$1.log" 2>&1 &
    game=$!
    pids+=("$game")
}
window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Pavimo$' >/dev/null 2>&1; }
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"

launch first
poll 20 window_of "$game" || fail "no game window: $(cat "$tmp/first.log")"
first=$game
for number in $(seq 1 10); do
    cmp -s "$root/Graph/$number.grl" "$graph/$number.grl" || fail "$graph/$number.grl not made"
done
[[ $(readlink "/proc/$first/cwd") == "$home/.local/share/pavimo" ]] ||
    fail "the game runs in $(readlink "/proc/$first/cwd")"
[[ -z $(find "$graph" -name '.*') ]] || fail "temporary files left in $graph"
echo "ok: window shown, pictures copied to ~/.local/share/pavimo/Graph, game started there"

# While that game runs: the player's own picture, a leftover and a gone picture. The second
# launcher must restore the gone one, keep the player's and leave the leftover alone.
echo mine >"$graph/3.grl.new" && mv "$graph/3.grl.new" "$graph/3.grl"
mv "$graph/5.grl" "$graph/5.bmp"
rm "$graph/7.grl"
launch second
poll 20 window_of "$game" || fail "no second window: $(cat "$tmp/second.log")"
second=$game
[[ $(cat "$graph/3.grl") == mine ]] || fail "the player's 3.grl was replaced"
[[ -f $graph/5.bmp && ! -e $graph/5.grl ]] || fail "5.bmp was renamed while a game runs"
cmp "$root/Graph/7.grl" "$graph/7.grl" || fail "the gone 7.grl was not restored: $(ls -la "$graph"; cat "$tmp/second.log")"
echo "ok: with a game running, a gone picture is restored, a leftover kept, the player's kept"

kill "$first" "$second"
wait "$first" "$second" 2>/dev/null || true
launch third
poll 20 window_of "$game" || fail "no third window: $(cat "$tmp/third.log")"
[[ -f $graph/5.grl && ! -e $graph/5.bmp ]] || fail "5.bmp was not renamed back with no game running"
[[ $(cat "$graph/3.grl") == mine ]] || fail "the player's 3.grl was replaced"
kill "$game"
echo "ok: with no game running, the leftover 5.bmp is renamed back to 5.grl"

env -i HOME="$home" "$prefix/bin/pavimo-grl" list >"$tmp/list.log" &&
    fail "list finds the player's own 3.grl fine: $(cat "$tmp/list.log")"
grep -qx '3.grl: unreadable: .*' "$tmp/list.log" || fail "list: $(cat "$tmp/list.log")"

echo "== Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb=$(echo "$tmp"/deb/pavimo_*.deb)
[[ -f $deb ]] || fail "no pavimo_*.deb made"
dpkg-deb -I "$deb" >"$tmp/info"
for field in 'Package: pavimo' 'Section: games' "Architecture: $(dpkg --print-architecture)"; do
    grep -q "^ $field\$" "$tmp/info" || fail "control data lacks '$field': $(cat "$tmp/info")"
done
grep -q '^ Depends: .*libqt6gui6' "$tmp/info" || fail "dependencies not found: $(cat "$tmp/info")"
grep -q '^ Recommends: .*qt6-wayland' "$tmp/info" || fail "Qt's Wayland plugin not recommended: $(cat "$tmp/info")"
[[ $(dpkg-deb -f "$deb" Description | sed -n 2p) == " Pavimo cuts a picture"* ]] ||
    fail "the long description is garbled: $(dpkg-deb -f "$deb" Description)"
diff <(expected_tree | sed 's|^|usr/|' | sort) \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) ||
    fail "the package's files differ from the installed tree"
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes"
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || fail "lintian reports the tags above"
    echo "ok: lintian is content"
fi
