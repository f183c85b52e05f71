#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Under CI (CI=true) the
# tests run a second time in an address and undefined-behaviour sanitizer build,
# and the fuzz targets run briefly under libFuzzer, and the browser version is
# built and played in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DDK_BUILD_TESTS=ON -DDK_BUILD_BENCH=ON
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "${JOBS:-$(nproc)}")
if [ "${CI:-}" = "true" ]; then
  BUILD_DIR="$root/build-sanitize" BUILD_TYPE=Debug "$root/scripts/build.sh" \
    -DDK_SANITIZE=address,undefined -DDK_BUILD_BENCH=OFF
  (cd "$root/build-sanitize" && ctest --output-on-failure -j "${JOBS:-$(nproc)}")
  # The loaders under libFuzzer, a fixed number of inputs from a fixed seed each,
  # so CI gives the same answer every time; scripts/fuzz.sh without FUZZ_RUNS
  # runs them long to find new faults.
  FUZZ_RUNS="${FUZZ_RUNS:-5000}" "$root/scripts/fuzz.sh"
  "$root/scripts/install-deps.sh" --web
  BUILD_DIR="$root/build-web" "$root/scripts/test-web.sh"
fi
