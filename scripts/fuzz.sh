#!/usr/bin/env bash
# Fuzzes the picture reader: scripts/fuzz.sh [SECONDS] (60 by default).
# Builds with clang in build/fuzz; new inputs go to build/fuzz/corpus, the
# seeds in fuzz/corpus stay as committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"

echo "== fuzz the picture reader for ${seconds} s"
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: skipped, clang++ is not installed (scripts/install-deps.sh installs it)"
    exit 0
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_bmp_reader
mkdir -p "$build/corpus" "$build/findings"
"$build/fuzz_bmp_reader" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/" \
    "$build/corpus" "$root/fuzz/corpus"
