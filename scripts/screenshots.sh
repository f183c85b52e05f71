#!/usr/bin/env bash
# Makes the screenshots of the README and the docs from headless runs of the
# built game: docs/screenshots/NAME.png at 1280x720, NAME-phone.png at
# 2400x1080, and NAME-WxH.png at 16:9, 21:9 and 4:3 for the battle window and
# the kitchen. Run after ./scripts/build.sh.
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

# The battle window's and the kitchen's information at 16:9, 21:9 and 4:3
# (docs/battle-window.md, docs/kitchen.md): NAME-WxH.png.
sizes="1280x720 1680x720 1024x768"

# Twenty rounds past level 100001's limit of 8 eat the satiety: the heroes'
# round 29 starts at 0.
hungry="idle"
for _ in $(seq 14); do hungry+=$'\nkey space\nidle 120'; done

# The farmer (card #3) accepted and the stew's recipe open.
open_stew="click ZUIWinCook.CGroupListGuest/#3
wait 0.4
click ZUIWinCook.CGroupInfoGuest/BtnAccept
idle
click ZUIWinCook.CGroupListDish/#0
wait 0.4"

# Its meat and carrot bought, the board filled from the big icon, cooked.
cook_stew="click ZUIWinCook.CGroupInfoDish/List/#0
click ZUIWinCook.CGroupInfoDish/List/#1
click ZUIWinCook.CGroupInfoDish/Head
idle
click ZUIWinCook.BtnCook
idle"

# A day played into a temporary save folder: the title then offers 继续.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
"$game" --headless --save-dir "$saves" --seed 7 --script - <<EOS
idle
click ZUIWinTitle/BtnEnter
idle
$open_stew
$cook_stew
click ZUIWinCook.BtnServe
idle
click ZUIWinBattle.BtnAdBack
idle
wait 1
idle
EOS

for size in $sizes; do
    # An enemy's threat and details; a hero's walk range; the undo button
    # after a move; an armed 连射 with its target, preview and details.
    "$game" --headless --size "$size" --scene 100001 --seed 7 --script - <<EOS
idle
cell 7 4
wait 1
screenshot $out/battle-threat-$size.png
cell 1 4
wait 0.5
screenshot $out/battle-walk-$size.png
cell 5 4
idle
wait 0.5
screenshot $out/battle-revert-$size.png
cell 5 4
wait 0.3
click ZUIWinBattle.TransHeroActions/Skills/List/#1
wait 0.5
screenshot $out/battle-targets-$size.png
key escape
key space
wait 2.5
screenshot $out/battle-enemy-round-$size.png
EOS
    # A hero selected at satiety 0, then a skill pressed.
    "$game" --headless --size "$size" --scene 100001 --seed 7 --script - <<EOS
$hungry
cell 1 2
wait 0.6
screenshot $out/battle-hungry-$size.png
EOS
    echo "wrote docs/screenshots/battle-{threat,walk,revert,targets,enemy-round,hungry}-$size.png"

    # A refused auto-fill and the reward preview after cooking stew for the farmer.
    "$game" --headless --size "$size" --scene Cook --seed 7 --script - <<EOS
idle
$open_stew
click ZUIWinCook.CGroupInfoDish/Head
wait 0.5
screenshot $out/kitchen-toast-$size.png
wait 3
$cook_stew
screenshot $out/kitchen-preview-$size.png
EOS
    # The map's grey enter button, pressed for a cell too far.
    "$game" --headless --size "$size" --scene BattleBase --seed 7 --script - <<EOS
idle
wait 1
click ZUIWinBattle.RTransWorldMap/Objs/3,3
click ZUIWinBattle.BtnAdEnter
wait 0.5
screenshot $out/map-toast-$size.png
EOS
    # The title with the saved run.
    "$game" --headless --size "$size" --save-dir "$saves" --script - <<EOS
idle
screenshot $out/title-continue-$size.png
EOS
    echo "wrote docs/screenshots/{kitchen-toast,kitchen-preview,map-toast,title-continue}-$size.png"
done
