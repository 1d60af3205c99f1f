#!/usr/bin/env bash
# Builds the rules and the OS half of the layer for Windows with MinGW-w64 and runs their tests
# under Wine, against the real Windows calls.
#
# The game's own target is 32-bit Windows, and its build always compiles. Its tests run under
# 32-bit Wine where this machine's kernel runs 32-bit programs; where it does not, or where
# PAVIMO_WINDOWS_64=1 asks for it, the same tests are built for 64-bit Windows and run under
# 64-bit Wine. Only where neither Wine runs are the tests skipped, with a loud notice, never
# passed in silence.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

banner() {
    local line
    echo "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
    for line in "$@"; do
        printf '!! %-85s !!\n' "$line"
    done
    echo "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
}

# Tries a Wine loader: it runs when it prints its version. On failure, sets why to the cause
# ("Exec format error" where the kernel cannot run it). bash execs it so that a binary the
# kernel refuses is reported as such, not handed to the shell as a script.
probe() {
    local output
    if output=$(timeout 60 bash -c 'exec "$0" --version' "$1" 2>&1) && [[ $output == wine-* ]]; then
        return 0
    fi
    why=$(printf '%s\n' "${output:-no output}" | head -n 1)
    why=${why##*: }
    return 1
}

# The 32-bit build compiles everything, tests included, wherever it can be run or not, so a fault
# only its compiler sees fails here as well.
cmake --preset windows >/dev/null
cmake --build --preset windows

loader32=/usr/lib/wine/wine
loader64=/usr/lib/wine/wine64
why=
if [[ ${PAVIMO_WINDOWS_64:-} == 1 ]]; then
    preset=windows64
    reason="PAVIMO_WINDOWS_64=1 asks for the 64-bit target."
elif probe "$loader32"; then
    preset=windows
    reason=
else
    preset=windows64
    reason="32-bit Wine does not run here ($loader32: $why)."
fi

if [[ $preset == windows64 ]] && ! probe "$loader64"; then
    banner "SKIPPED: the Windows tests. Neither Wine loader runs a program here:" \
        "$reason" \
        "64-bit Wine does not run either ($loader64: $why)." \
        "Only the 32-bit Windows build was compiled. Run scripts/install-deps.sh." >&2
    exit 0
fi

if [[ $preset == windows64 ]]; then
    banner "The Windows tests run on the 64-bit target (x86_64-w64-mingw32) under 64-bit Wine," \
        "not on the game's own 32-bit target, which was compiled but not run." \
        "Why: $reason"
else
    echo "The Windows tests run on the 32-bit target (i686-w64-mingw32) under 32-bit Wine."
fi

# The tests' wineserver would linger a minute after the last test.
trap 'WINEPREFIX="$root/build/$preset/wine" wineserver -k 2>/dev/null || true' EXIT
cmake --workflow --preset "$preset"
