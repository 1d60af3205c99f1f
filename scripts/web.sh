#!/usr/bin/env bash
# Installs what is missing, builds the game as a page into build/web/site/ and serves that folder
# on a local port (8000 unless given): open http://127.0.0.1:PORT/ in a browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
echo "Pavimo: http://127.0.0.1:$port/ (Ctrl+C stops serving)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web/site"
