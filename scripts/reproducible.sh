#!/usr/bin/env bash
# Builds what a player downloads twice, from this checkout and from a copy of it in another folder
# made at least a minute later, and compares the two byte for byte: the Debian package, the
# Windows programs, ZIP and installer, and every file of the page. Fails naming each file that
# differs and where. Prints the SHA-256 of every file when all are the same.
#
#   reproducible.sh [WINDOWS_PRESET]     (default: windows, the 32-bit game; or windows64)
#
# The copy holds what this checkout holds: its commit, the changes not yet committed and the files
# git does not ignore. This checkout's builds are reused (build/<preset>); the copy builds from
# nothing. Both sides' files stay in build/reproducible/ for a closer look.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=${1:-windows}
cd "$root"

# A compiler cache would hand the copy this checkout's objects and hide a difference.
export CCACHE_DISABLE=1
configure=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=
    # Packaging builds what the packages hold, not the tests as well.
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
# What the files are made with, the same for anyone who builds them.
umask 022

out=$root/build/reproducible
copy=$(mktemp -d)
log=
# On a failure, what the build that failed said.
trap 'status=$?; ((status == 0)) || [[ -z $log ]] || tail -n 40 "$log" >&2; rm -rf "$copy"' EXIT
rm -rf "$out"
mkdir -p "$out"

# build_side SOURCE SIDE: builds the release package, the Windows programs, ZIP and installer and
# the page in SOURCE, and gathers them in $out/SIDE; what the tools say goes to $out/SIDE.log.
build_side() {
    local source=$1 side=$out/$2
    log=$side.log
    (
        exec >"$log" 2>&1
        cd "$source"
        for preset in release "$windows" web; do
            cmake --preset "$preset" --no-warn-unused-cli "${configure[@]}"
        done
        nice cmake --build --preset release \
            --target pavimo pavimo-grl pavimo_manuals pavimo_changelog
        nice cmake --build --preset "$windows" --target pavimo pavimo-grl
        nice cmake --build --preset web
        cpack --config build/release/CPackConfig.cmake -B "$side/packages"
        for generator in ZIP NSIS; do
            cpack --config "build/$windows/CPackConfig.cmake" -G "$generator" -B "$side/packages"
        done
        rm -rf "$side/packages/_CPack_Packages"
        mkdir -p "$side/programs"
        cp "build/$windows/pavimo.exe" "build/$windows/tools/grl/pavimo-grl.exe" "$side/programs"
        cp -r build/web/site "$side/site"
    )
    log=
}

start=$SECONDS
echo "== reproducible: building in $root"
build_side "$root" first
first_done=$SECONDS

head=$(git rev-parse HEAD)
git clone -q --shared --no-checkout "$root" "$copy"
# Not before a minute has passed, so that any time a build takes from its clock differs.
sleep $((first_done + 60 - SECONDS > 0 ? first_done + 60 - SECONDS : 0))
git -C "$copy" checkout -q --detach "$head"
if ! git diff --quiet HEAD; then
    git diff --binary HEAD | git -C "$copy" apply
fi
git ls-files -z --others --exclude-standard | xargs -0r cp --parents -t "$copy"
echo "== reproducible: building again in $copy"
build_side "$copy" second

# Where two files differ: the first differing bytes, and for a package which of its files, by
# their listings (names, sizes, times) and sums.
show_difference() {
    local first=$out/first/$1 second=$out/second/$1
    cmp -l "$first" "$second" | head -n 5 |
        awk '{printf "  byte %d: %s, then %s (octal)\n", $1, $2, $3}'
    case $1 in
    *.deb)
        diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -n 10
        diff <(dpkg-deb -I "$first" md5sums) <(dpkg-deb -I "$second" md5sums) | head -n 10
        ;;
    *.zip)
        diff <(unzip -lv "$first" | tail -n +2) <(unzip -lv "$second" | tail -n +2) | head -n 10
        ;;
    esac
}

cd "$out"
if ! diff <(cd first && find . -type f | sort) <(cd second && find . -type f | sort); then
    echo "FAIL: the two builds made different files (above)" >&2
    exit 1
fi
mapfile -t files < <(cd first && find . -type f | sed 's|^\./||' | sort)
different=0
for file in "${files[@]}"; do
    if ! cmp -s "first/$file" "second/$file"; then
        echo "FAIL: $file differs between the two builds" \
            "($(stat -c %s "first/$file") and $(stat -c %s "second/$file") bytes)" >&2
        show_difference "$file" >&2 || true
        different=$((different + 1))
    fi
done
((different == 0)) || exit 1
(cd first && sha256sum "${files[@]}")
echo "ok: ${#files[@]} files byte-identical from two folders, $((SECONDS - start)) s"
