#!/usr/bin/env bash
# Plays the game end to end (start, play, the About window, quit) under valgrind's memcheck in a
# real X server, and fails on any error memcheck finds that tests/e2e/memcheck.supp does not
# explain. Leaks are left to the sanitizer build's LeakSanitizer.
#   scripts/memcheck.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed" >&2; exit 1; }

cmake --preset dev >/dev/null
cmake --build --preset dev --target pavimo
logs=$root/build/memcheck
rm -rf "$logs"
mkdir -p "$logs"

status=0
PAVIMO_E2E_WRAPPER="valgrind --tool=memcheck --leak-check=no --error-exitcode=99 \
--suppressions=$root/tests/e2e/memcheck.supp --log-file=$logs/game.%p.log" \
    PAVIMO_E2E_PATIENCE=30 bash tests/e2e/game_e2e.sh build/dev/pavimo "$root" || status=$?

for log in "$logs"/game.*.log; do
    echo "-- $(basename "$log"): $(grep -h 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')"
done
if ((status != 0)); then
    echo "memcheck: FAILED; the reports are in $logs" >&2
    grep -h -A30 -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and)' \
        "$logs"/game.*.log >&2 || true
    exit 1
fi
echo "memcheck: no errors"
