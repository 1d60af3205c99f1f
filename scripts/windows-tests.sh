#!/usr/bin/env bash
# Builds the rules and the OS half of the layer for 32-bit Windows with MinGW-w64 and runs their
# tests under Wine, against the real Windows calls. Without Wine the libraries are still built,
# and the tests are skipped with a loud notice, never passed in silence.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if ! command -v wine >/dev/null || ! [[ -x /usr/lib/wine/wine ]]; then
    cmake --preset windows >/dev/null
    # Without Wine the tests cannot even be listed: build the libraries alone.
    cmake --build --preset windows --target pavimo_board pavimo_platform_core pavimo_pictures
    {
        echo "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
        echo "!! SKIPPED: the Windows tests. Wine with its 32-bit loader (wine32) is missing, !!"
        echo "!! so only the Windows libraries were built. Run scripts/install-deps.sh.       !!"
        echo "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
    } >&2
    exit 0
fi

# The tests' wineserver would linger a minute after the last test.
trap 'WINEPREFIX="$root/build/windows/wine" wineserver -k 2>/dev/null || true' EXIT
cmake --workflow --preset windows
