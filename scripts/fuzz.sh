#!/usr/bin/env bash
# Fuzzes the picture reader and the hive file, the two readers of outside input:
#   scripts/fuzz.sh [SECONDS] [--keep]
# SECONDS (60 by default) is shared evenly between the targets. Each starts from its corpus in
# fuzz/corpus/TARGET; new inputs go to build/fuzz/corpus/TARGET. With --keep, the inputs that
# add coverage to fuzz/corpus/TARGET are copied there, to be committed after a long run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
keep=false
for argument in "$@"; do
    case $argument in
        --keep) keep=true ;;
        *) seconds=$argument ;;
    esac
done
build="$root/build/fuzz"
# target, corpus folder, the largest input worth trying
targets=("fuzz_bmp_reader bmp 16384" "fuzz_reg_file reg 4096")
share=$((seconds / ${#targets[@]}))

echo "== fuzz the picture reader and the hive file for ${seconds} s"
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: skipped, clang++ is not installed (scripts/install-deps.sh installs it)"
    exit 0
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
    read -r name corpus maxLength <<<"$target"
    echo "-- $name for ${share} s"
    mkdir -p "$build/corpus/$corpus"
    "$build/$name" -max_total_time="$share" -max_len="$maxLength" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
        "$build/corpus/$corpus" "$root/fuzz/corpus/$corpus"
    if $keep; then
        "$build/$name" -merge=1 -max_len="$maxLength" "$root/fuzz/corpus/$corpus" \
            "$build/corpus/$corpus" 2>/dev/null
        echo "-- fuzz/corpus/$corpus holds $(ls "$root/fuzz/corpus/$corpus" | wc -l) inputs"
    fi
done
