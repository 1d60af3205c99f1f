#!/usr/bin/env bash
# Installs, as root on Debian 12, every package that building, running and testing need.
# Packages already present are skipped, so a second run asks apt for nothing.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
    # asking the X window manager for a frame before the window shows
    libxcb1-dev
    clang-format
    # fuzzing the picture reader
    clang libclang-rt-14-dev
    # the Windows build of the rules and the OS layer: 32-bit, the game's own target, and 64-bit
    # for machines that cannot run 32-bit programs
    g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix
    # end-to-end tests in a real X server, screenshots; the installer's test reads its shortcut
    # in Python
    xvfb openbox xdotool x11-utils imagemagick python3
    # listing the Windows ZIP; making the Windows installer
    unzip nsis
    # timing start-up: the helper watches the window's damage
    libx11-dev libxdamage-dev
    # opening addresses with the user's default programs
    xdg-utils
    # fonts the windows map their Windows font names to
    fonts-dejavu-core fonts-comic-neue
    # checking the installed desktop entry, metainfo and Debian package
    desktop-file-utils appstream dpkg-dev lintian
    # the browser build and its tests in a headless browser; Emscripten's optimiser needs acorn
    emscripten node-acorn chromium
    # the game as a native Wayland client under a headless compositor, with a virtual pointer of
    # ours built from the protocol's description, and its screenshots
    qt6-wayland sway grim libwayland-dev libwayland-bin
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

# Wine runs the Windows build's tests; 32-bit programs need wine32 from the i386 architecture.
# Where it cannot be installed the test command says so and skips those tests.
wine_missing=()
for package in wine wine64 wine32:i386; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        wine_missing+=("$package")
    fi
done
if ((${#wine_missing[@]})); then
    echo "Installing: ${wine_missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! { dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386; } ||
        ! apt-get update -qq ||
        ! apt-get install -y -qq --no-install-recommends "${wine_missing[@]}" >/dev/null; then
        echo "WARNING: Wine could not be installed; the Windows tests will be skipped." >&2
    fi
fi

# The browser tests run puppeteer-core from npm with node. Machines come with a node and npm of
# their own; where none runs, Debian's.
if ! { node --version && npm --version; } >/dev/null 2>&1; then
    echo "Installing: nodejs npm"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends nodejs npm
fi
