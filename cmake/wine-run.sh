#!/bin/sh
# Runs a program of a Windows build under Wine: headless, quiet, in the given prefix.
# Usage: wine-run.sh LOADER PREFIX PROGRAM [ARGUMENT...]
# LOADER is Wine's 32-bit or 64-bit loader, matching the program.
set -eu
WINELOADER=$1
WINEPREFIX=$2
shift 2
export WINELOADER WINEPREFIX WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# The server starts here, detached, and the first program it serves runs with no output,
# which also creates the prefix (several seconds) once while other runs wait for the lock. The
# lock is not handed down (-o): the server would hold it as long as it lives.
flock -o "$WINEPREFIX/.start.lock" sh -c '
    if wineserver -p60 </dev/null >/dev/null 2>&1; then
        "$WINELOADER" cmd /c exit </dev/null >/dev/null 2>&1
    fi'
# Wine's background programs inherit the output of the program that starts them and outlive it:
# given ctest's or ninja's pipes, they would keep them open and the caller would wait for ever.
# So the program writes to files, shown once it has ended.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
"$WINELOADER" "$@" </dev/null >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
