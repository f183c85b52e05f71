#!/usr/bin/env bash
# Installs what playing needs, builds the game alone (./test.sh builds the tests
# and benchmarks) and starts it. Arguments go to the game.
# ./run.sh --web [--port N] [--host ADDR] builds the browser version and serves it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--web" ]; then
  shift
  "$root/scripts/install-deps.sh" --web
  "$root/scripts/build-web.sh"
  exec python3 "$root/scripts/serve-web.py" "${BUILD_DIR:-$root/build-web}/site" "$@"
fi
"$root/scripts/install-deps.sh" --play
"$root/scripts/build.sh" -DDK_BUILD_TESTS=OFF -DDK_BUILD_BENCH=OFF
exec "${BUILD_DIR:-$root/build}/duskkitchen" "$@"
