#!/usr/bin/env bash
# Times --check-assets against the start-up on an overlay of many templates
# that include each other in chains, which the title scene includes: the start-up
# builds each template once, and so must the check.
#   bench/check-assets-chain.sh [BUILD_DIR] [TEMPLATES] [CHAIN_LENGTH]
# Defaults: 7,000 templates in chains of 120 (a build nests at most 256 nodes deep,
# and an included template counts two levels).
# Prints the wall time of each run, best of three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build}/duskkitchen
templates=${2:-7000}
length=${3:-120}
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

python3 - "$root/assets" "$work/overlay" "$templates" "$length" <<'EOF'
import json, os, sys
assets, out, total, length = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
os.makedirs(f"{out}/Prefab/Chain", exist_ok=True)
os.makedirs(f"{out}/Scenes", exist_ok=True)
heads = []
for i in range(total):
    node = {"name": f"Link{i}", "position": [0, 0]}
    if (i + 1) % length != 0 and i + 1 < total:
        node["children"] = [{"template": f"Prefab/Chain/T{i + 1}"}]
    if i % length == 0:
        heads.append(f"Prefab/Chain/T{i}")
    with open(f"{out}/Prefab/Chain/T{i}.json", "w") as f:
        json.dump({"root": node}, f)
title = json.load(open(f"{assets}/Scenes/Title.json", encoding="utf-8"))
title["nodes"].append({"name": "Chains", "active": False, "children": [{"template": h} for h in heads]})
with open(f"{out}/Scenes/Title.json", "w", encoding="utf-8") as f:
    json.dump(title, f, ensure_ascii=False)
EOF

best() {
  local label=$1 best=
  shift
  for _ in 1 2 3; do
    local start end code=0
    start=$(date +%s.%N)
    "$@" >/dev/null 2>"$work/err" || code=$?
    end=$(date +%s.%N)
    if [ "$code" -ne 0 ]; then echo "$label: exit $code: $(head -3 "$work/err")" >&2; exit 1; fi
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  printf '%-34s %6.2f s\n' "$label" "$best"
}

echo "$templates templates in chains of $length"
best "start-up without the chains" "$game" --headless
best "start-up with the chains" "$game" --headless --assets "$work/overlay"
best "--check-assets without the chains" "$game" --check-assets
best "--check-assets with the chains" "$game" --check-assets --assets "$work/overlay"
