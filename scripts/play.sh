#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it beside its pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target pavimo
# The game finds its pictures in Graph/ below the current folder.
exec "$root/build/release/pavimo"
