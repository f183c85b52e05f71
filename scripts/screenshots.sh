#!/usr/bin/env bash
# Makes the README's screenshots from headless runs of the built game:
# docs/screenshots/NAME.png at 1280x720. Run after ./scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BUILD_DIR:-$root/build}/duskkitchen
out=$root/docs/screenshots
mkdir -p "$out"

shoot() { # NAME SCRIPT-TEXT
    "$game" --headless --size 1280x720 --script - <<<"$2"
    echo "wrote docs/screenshots/$1.png"
}

shoot title "idle
screenshot $out/title.png"
shoot settings "idle
click ZUIWinTitle/BtnSettings
idle
screenshot $out/settings.png"
