#!/usr/bin/env bash
# Builds the page and plays it in Debian's headless chromium, driven by puppeteer-core from npm
# (the locked versions; it never downloads a browser).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
cd "$root/tests/web"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node game.test.mjs "$root/build/web/site" "$root"
