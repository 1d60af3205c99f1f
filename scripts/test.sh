#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The windows, the rules and the windows' tests know the layer, never the toolkit behind it;
# the build keeps the toolkit's headers away from the windows, this keeps them out of the rest.
echo "== only the widget backend includes Qt"
if git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' -- main.cpp ui board pictures \
    platform/core ':(glob)platform/widgets/*' tests/ui tests/support bench; then
    echo "Qt headers outside platform/widgets/qt/" >&2
    exit 1
fi

# The fuzzer first, so that the test runs' summaries close the output.
"$root/scripts/fuzz.sh" 60

echo "== dev build and tests"
cmake --workflow --preset dev

echo "== sanitizer build and tests"
cmake --workflow --preset asan

echo "== Windows build and tests under Wine"
"$root/scripts/windows-tests.sh"

echo "== the page in a headless browser"
"$root/scripts/web-tests.sh"

# After the Windows and browser tests, whose builds are the first of the two it compares.
echo "== the release files built again in another folder, byte for byte"
"$root/scripts/reproducible.sh"

echo "== installed game, launcher and Debian package"
"$root/scripts/install-tests.sh" "$root/build/dev"
