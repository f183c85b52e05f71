#!/usr/bin/env bash
# Makes the README's screenshots from headless runs of the built game:
# docs/screenshots/NAME.png at 1280x720. Run after ./scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BUILD_DIR:-$root/build}/duskkitchen
out=$root/docs/screenshots
mkdir -p "$out"

shoot() { # NAME SCRIPT-TEXT [GAME-ARGS...]
    local name=$1 script=$2
    shift 2
    "$game" --headless --size 1280x720 "$@" --script - <<<"$script"
    echo "wrote docs/screenshots/$name.png"
}

shoot title "idle
screenshot $out/title.png"
shoot settings "idle
click ZUIWinTitle/BtnSettings
idle
screenshot $out/settings.png"
shoot kitchen "idle
click ZUIWinCook.CGroupListGuest/#3
wait 0.4
click ZUIWinCook.CGroupInfoGuest/BtnAccept
idle
wait 6
click ZUIWinCook.CGroupListDish/#0
wait 0.4
click ZUIWinCook.CGroupInfoDish/List/#0
click ZUIWinCook.CGroupInfoDish/List/#1
click ZUIWinCook.CGroupInfoDish/Head
idle
screenshot $out/kitchen.png" --scene Cook
shoot map "idle
wait 1
click ZUIWinBattle.RTransWorldMap/Objs/4,2
wait 0.5
screenshot $out/map.png" --scene BattleBase
shoot battle "idle
cell 1 4
cell 5 4
idle
cell 5 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#0
wait 0.3
screenshot $out/battle.png" --scene 100001 --seed 7

# A 6.5-inch phone, 2400x1080 (docs/interface.md): a recipe with the guest's
# unmet demands marked, and a hero's skills with one's details.
"$game" --headless --size 2400x1080 --scene Cook --script - <<EOS
idle
click ZUIWinCook.CGroupListGuest/#3
idle
click ZUIWinCook.CGroupInfoGuest/BtnAccept
idle
wait 6
click ZUIWinCook.CGroupListDish/#0
idle
click ZUIWinCook.CGroupInfoDish/List/#0
click ZUIWinCook.CGroupInfoDish/List/#1
click ZUIWinCook.CGroupInfoDish/Head
idle
wait 4
screenshot $out/kitchen-phone.png
EOS
"$game" --headless --size 2400x1080 --scene 100001 --seed 7 --script - <<EOS
idle
cell 1 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#1
wait 0.5
screenshot $out/battle-phone.png
EOS
echo "wrote docs/screenshots/{kitchen,battle}-phone.png"

# The battle window's information at 16:9, 21:9 and 4:3 (docs/battle-window.md).
for size in 1280x720 1680x720 960x720; do
    "$game" --headless --size "$size" --scene 100001 --seed 7 --script - <<EOS
idle
cell 7 4
wait 1
screenshot $out/battle-threat-$size.png
cell 1 4
cell 5 4
idle
wait 0.5
screenshot $out/battle-revert-$size.png
cell 5 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#1
wait 0.5
screenshot $out/battle-targets-$size.png
EOS
    echo "wrote docs/screenshots/battle-{threat,revert,targets}-$size.png"
done
