#!/usr/bin/env bash
# Installs, as root on Debian 12, every package that building, running and testing need.
# Packages already present are skipped, so a second run asks apt for nothing.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang-format
    # fuzzing the picture reader
    clang libclang-rt-14-dev
    # the Windows build of the rules and the OS layer
    g++-mingw-w64-i686
    # end-to-end tests in a real X server, screenshots
    xvfb openbox xdotool x11-utils imagemagick
    # opening addresses with the user's default programs
    xdg-utils
    # fonts the windows map their Windows font names to
    fonts-dejavu-core fonts-comic-neue
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
