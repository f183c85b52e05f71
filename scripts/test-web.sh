#!/usr/bin/env bash
# Builds the browser version and runs the browser tests (tests/web) in headless
# Chromium; puppeteer-core comes from npm at the version of the lock file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-web.sh"
cd "$root/tests/web"
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund
DK_SITE="${BUILD_DIR:-$root/build-web}/site" node --test --test-concurrency=1
