#!/usr/bin/env bash
# Installs Pavimo's Debian package with apt, as root, and starts the installed game the way
# the menu does, from its desktop entry's command, for a player with a fresh home under a
# virtual X server. Prints what it sees; exits 1 when the game does not come up.
#
#   deb-smoke.sh [PACKAGE.deb]    (default: build the release package first)
# Self-contained, without scripts/lib: it is copied alone onto a fresh machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export DEBIAN_FRONTEND=noninteractive

if (($# == 0)); then
    echo "== building the release package"
    cmake --preset release >/dev/null
    cmake --build --preset release >/dev/null
    cpack --config "$root/build/release/CPackConfig.cmake" -B "$root/build/release/package" \
        >/dev/null
    set -- "$root"/build/release/package/pavimo_*.deb
fi
deb=$(realpath "$1")

echo "== apt-get update && apt-get install ./$(basename "$deb")"
apt-get update -qq
# apt takes a local package only by a path with a slash.
(cd "$(dirname "$deb")" && apt-get install -y -q --no-install-recommends "./$(basename "$deb")") |
    grep -E '^(The following|  |Setting up pavimo|Unpacking pavimo)' || true
dpkg-query -W -f='installed: ${Package} ${Version}, ${Installed-Size} KiB, section ${Section}\n' pavimo
echo "depends: $(dpkg-query -W -f='${Depends}' pavimo)"

# Only now the tools to watch it with, so that the package alone had to pull what it needs.
watch_tools=()
for tool in Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils; do
    command -v "${tool%%:*}" >/dev/null || watch_tools+=("${tool#*:}")
done
if ((${#watch_tools[@]})); then
    echo "== apt-get install ${watch_tools[*]} (to watch the game)"
    apt-get install -y -qq --no-install-recommends "${watch_tools[@]}" >/dev/null
fi

entry=/usr/share/applications/org.example.Pavimo.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
echo "== the menu entry runs: $command"

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do
    [[ -s $tmp/display ]] && break
    sleep 0.1
done
display=:$(head -n 1 "$tmp/display")
mkdir -p "$tmp/home" "$tmp/runtime" && chmod 700 "$tmp/runtime"

# A session's usual search path and nothing else from this shell.
env -i HOME="$tmp/home" DISPLAY="$display" XDG_RUNTIME_DIR="$tmp/runtime" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games sh -c "exec $command" >"$tmp/game.log" 2>&1 &
game=$!
pids+=("$game")
window=
for _ in $(seq 200); do
    window=$(DISPLAY=$display xdotool search --all --onlyvisible --pid "$game" --name '^Pavimo$' \
        2>/dev/null | head -n 1) && [[ -n $window ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $window ]]; then
    echo "FAIL: no game window; its output:"
    cat "$tmp/game.log"
    exit 1
fi
echo "game window: $(DISPLAY=$display xwininfo -id "$window" | awk '/xwininfo:/ {$1=""; print}
    /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print "  size " w " x " h}' | paste -sd ' ')"
echo "running: $(readlink "/proc/$game/exe") in $(readlink "/proc/$game/cwd" | sed "s|$tmp/home|~|")"
echo "picture folder: $(cd "$tmp/home/.local/share/pavimo/Graph" && ls -v | paste -sd ' ')"
echo "pavimo-grl list:"
env -i HOME="$tmp/home" pavimo-grl list | sed 's/^/  /'
echo "OK"
