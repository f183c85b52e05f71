#!/usr/bin/env bash
# Runs the game against broken asset overlays, one per kind of asset and kind
# of fault, each three ways: the start-up, --scene 100001 and --check-assets.
# Counts what must never happen: a crash (a signal), a run that does not end
# within its time (a soft-lock), exit 0 after an error was printed, an error
# that names no asset file.
#   bench/broken-overlays.sh [BUILD_DIR]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build}/duskkitchen
assets=$root/assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# overlay NAME FILE PYTHON: FILE (under assets/) as the python code leaves `d`,
# the file's JSON, or `text` set to raw bytes.
cases=()
overlay() {
  local dir=$work/$1 file=$2 code=$3
  mkdir -p "$dir/$(dirname "$file")"
  python3 - "$assets/$file" "$dir/$file" "$code" <<'EOF' || { echo "cannot make $1" >&2; exit 2; }
import json, sys
src, dst, code = sys.argv[1:4]
try:
    d = json.load(open(src, encoding="utf-8"))
except (OSError, ValueError):
    d = None
text = None
exec(code)
with open(dst, "w", encoding="utf-8") as f:
    f.write(text if text is not None else json.dumps(d, ensure_ascii=False))
EOF
  cases+=("$1")
}

def_label='def labels(n):
    out = []
    def walk(x):
        if isinstance(x, dict):
            if x.get("type") == "Label": out.append(x)
            for v in x.values(): walk(v)
        elif isinstance(x, list):
            for v in x: walk(v)
    walk(n)
    return out
'
overlay label-huge        Scenes/Title.json      "$def_label"'labels(d)[0].update({"Text": "字" * 760, "FontSize": 400, "Wrap": False})'
overlay label-too-long    Scenes/Title.json      "$def_label"'labels(d)[0]["Text"] = "x" * 9000'
overlay label-font        Scenes/Title.json      "$def_label"'labels(d)[0]["FontSize"] = 5000'
overlay canvas-reference  Scenes/Title.json      'd["nodes"][1]["components"][0]["ReferenceResolution"] = [0, 360]'
overlay scene-syntax      Scenes/Title.json      'text = "{\"nodes\": ["'
overlay scene-kind        Scenes/Title.json      'd = {"nodes": 3}'
overlay template-syntax   Prefab/Managers.json   'text = "{"'
overlay enemy-no-unit     Prefab/Enemy/Slime.json 'd["root"]["components"] = []'
overlay enemy-no-sprite   Prefab/Enemy/Slime.json 'd["root"]["children"] = []'
overlay hero-no-unit      Prefab/Hero/Archer.json 'd["root"]["components"] = []'
overlay animator-missing  Prefab/Enemy/Slime.json "$def_label"'
def anim(x):
    if isinstance(x, dict):
        if x.get("type") == "Animator": x["Controller"] = "Animators/Nowhere"
        for v in x.values(): anim(v)
    elif isinstance(x, list):
        for v in x: anim(v)
anim(d)'
overlay animator-syntax   Animators/Creature.json 'text = "[1,"'
overlay table-row         StreamingAssets/Configs/tbhero.json 'd[0]["HPMax"] = 0'
overlay table-syntax      StreamingAssets/Configs/tbenemy.json 'text = "[{"'
overlay level-syntax      Levels/100001.tmj      'text = "{\"width\": "'
overlay level-spawn-id    Levels/100001.tmj      '
for layer in d["layers"]:
    for o in layer.get("objects", []):
        for p in o.get("properties", []):
            if p["name"] == "SpawnID" and p["value"] != 0: p["value"] = 999999'
overlay tileset-kind      Levels/tiles.tsj       'd = {}'
overlay tileset-list      Levels/tiles.tsj       'd = []'
overlay camera-size       Scenes/BattleBase.json '
def cams(x):
    if isinstance(x, dict):
        if x.get("type") == "Camera": x["OrthographicSize"] = 0
        for v in x.values(): cams(v)
    elif isinstance(x, list):
        for v in x: cams(v)
cams(d)'
overlay sound-syntax      Audio/click.json       'text = "{\"kind\": \"effect\", \"voices\": 3}"'
overlay svg-broken        Sprites/enemySlime.svg 'text = "<svg"'

crashes=0 locks=0 silent=0 unnamed=0 runs=0
for name in "${cases[@]}"; do
  dir=$work/$name
  for mode in start level check; do
    case $mode in
      start) args=(--headless --seed 1 --assets "$dir" --screenshot "$work/shot.png") ;;
      level) args=(--headless --seed 1 --assets "$dir" --scene 100001 --script /dev/stdin) ;;
      check) args=(--check-assets --assets "$dir") ;;
    esac
    out=$(printf 'idle\nwait 2\nidle\n' | timeout 120 "$game" "${args[@]}" 2>&1)
    code=$?
    runs=$((runs + 1))
    errors=$(grep -c '^error: ' <<<"$out")
    verdict=ok
    if [ $code -ge 124 ] && [ $code -le 137 ] && [ $code -ne 124 ]; then verdict=crash; crashes=$((crashes + 1))
    elif [ $code -eq 124 ]; then verdict=soft-lock; locks=$((locks + 1))
    elif [ $code -eq 0 ] && [ "$errors" -gt 0 ]; then verdict=silent; silent=$((silent + 1))
    elif [ "$errors" -gt 0 ] && ! grep '^error: ' <<<"$out" | grep -qE '[A-Za-z0-9_/.-]+\.(json|tmj|tsj|svg)'; then
      verdict=unnamed; unnamed=$((unnamed + 1))
    elif [ $code -eq 0 ] && [ "$mode" != level ]; then verdict="ok (exit 0: fault not seen)"
    fi
    printf '%-18s %-6s exit %-3s %s: %s\n' "$name" "$mode" "$code" "$verdict" "$(grep -m1 '^error: ' <<<"$out" | cut -c1-150)"
  done
done
echo "runs $runs, crashes $crashes, soft-locks $locks, exit 0 after an error $silent, errors naming no file $unnamed"
[ $((crashes + locks + silent + unnamed)) -eq 0 ]
