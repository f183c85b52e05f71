#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to the game.
# ./run.sh --web [--port N] [--host ADDR] builds the browser version and serves it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--web" ]; then
  shift
  "$root/scripts/install-deps.sh" --web
  "$root/scripts/build-web.sh"
  exec python3 "$root/scripts/serve-web.py" "${BUILD_DIR:-$root/build-web}/site" "$@"
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/duskkitchen" "$@"
