#!/usr/bin/env bash
# Installs what playing needs, builds the game alone (./test.sh builds the tests
# and benchmarks) and starts it. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh" --play
"$root/scripts/build.sh" -DDK_BUILD_TESTS=OFF -DDK_BUILD_BENCH=OFF
exec "${BUILD_DIR:-$root/build}/duskkitchen" "$@"
