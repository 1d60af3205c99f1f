#!/usr/bin/env bash
# Builds the page and plays it in Debian's headless chromium, as a desktop, a phone and a tablet
# show it, driven by puppeteer-core from npm (the locked versions; it never downloads a browser).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
# The table of what only a toolkit does, run in the page as on the desktop toolkits: built apart
# from the page, which it leaves as it is.
cmake --build --preset web --target backend_test
# The solver the other end-to-end tests use, from the dev build (configured here if need be).
[[ -f build/dev/build.ninja ]] || cmake --preset dev >/dev/null
cmake --build --preset dev --target pavimo-solve15 >/dev/null
cd "$root/tests/web"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node backend.test.mjs "$root/build/web/tests/platform/widgets" 1 1.5
node game.test.mjs "$root/build/web/site" "$root" "$root/build/dev/tests/support/pavimo-solve15"
# The page on a phone and a tablet: fitted, touched, installed for offline play and updated.
node screens.test.mjs "$root/build/web/site" "$root" "$root/build/dev/tests/support/pavimo-solve15"
