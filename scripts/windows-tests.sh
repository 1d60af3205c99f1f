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

# The ZIP a player unpacks, made from that build: the game, the picture tool, the ten pictures and the how-to-play with Windows line ends, in one folder.
echo "== the Windows ZIP"
rm -rf build/windows/package
cpack --preset windows >/dev/null
zips=(build/windows/package/*.zip)
[[ ${#zips[@]} == 1 && -f ${zips[0]} ]] || { echo "cpack made no single ZIP" >&2; exit 1; }
folder=$(basename "${zips[0]}" .zip)
expected=("$folder/pavimo.exe" "$folder/pavimo-grl.exe" "$folder/README.txt")
for number in 1 2 3 4 5 6 7 8 9 10; do
    expected+=("$folder/Graph/$number.grl")
done
listing=$(unzip -Z1 "${zips[0]}" | grep -v '/$' | sort)
if [[ $listing != "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
    echo "${zips[0]} holds:" >&2
    echo "$listing" >&2
    echo "expected:" >&2
    printf '%s\n' "${expected[@]}" | sort >&2
    exit 1
fi
readme=$(unzip -p "${zips[0]}" "$folder/README.txt")
if [[ $(grep -c $'\r$' <<<"$readme") != $(wc -l <<<"$readme") ]]; then
    echo "README.txt in ${zips[0]} does not end every line with CRLF" >&2
    exit 1
fi
echo "${zips[0]}: ${#expected[@]} files as expected"

# The installer for one player, from the same build. The tests below install, start and uninstall
# the one of the word size Wine runs here (installer_wine).
echo "== the Windows installer"
cpack --preset windows-installer >/dev/null
installers=(build/windows/package/*.exe)
[[ ${#installers[@]} == 1 && -f ${installers[0]} ]] || { echo "cpack made no single installer" >&2; exit 1; }
echo "${installers[0]}: made"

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

# The tests' wineserver would linger a minute after the last test; the X server is ours.
source "$root/scripts/lib/xsession.sh"
at_exit+=('WINEPREFIX="$root/build/$preset/wine" wineserver -k 2>/dev/null')

# The window tests put real windows on an X display through Wine: a private X server, needing no
# window manager. Started by trying; where it does not start, the window tests fail for want of a
# display, never pass in silence.
if command -v Xvfb >/dev/null && start_x; then
    echo "The Windows window tests draw on a private X server, $DISPLAY."
else
    banner "No private X server (Xvfb) would start: the Windows window tests have no display" \
        "and will fail. Run scripts/install-deps.sh." >&2
    unset DISPLAY
fi

# Wine waits up to two seconds for a window manager whenever a window it lets one manage goes
# away. The window tables need no window manager, so their prefix keeps its windows to itself; the
# end-to-end test plays under one, in a prefix of its own.
loader=$loader32
[[ $preset == windows64 ]] && loader=$loader64
"$root/cmake/wine-run.sh" "$loader" "$root/build/$preset/wine" \
    reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null

cmake --workflow --preset "$preset"
