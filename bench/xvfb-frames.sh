#!/usr/bin/env bash
# Windowed frames under a virtual X server (no GPU, so the game draws with
# SDL's software renderer): frames per second and CPU per frame for each
# scene named (default: Title Gallery Demo 100001), 1280x720. The game paces itself to
# 60 frames a second, so fps below 60 means a frame costs more than 16.7 ms.
# Each scene runs twice, with 0 and with N frames after its start-up, and the
# difference is what N frames cost. Needs xvfb (scripts/install-deps.sh --bench).
#   bench/xvfb-frames.sh [-n FRAMES] [SCENE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/duskkitchen}
frames=600
if [ "${1:-}" = "-n" ]; then frames=$2; shift 2; fi
scenes=("$@")
[ ${#scenes[@]} -eq 0 ] && scenes=(Title Gallery Demo 100001)
command -v xvfb-run >/dev/null || { echo "xvfb-frames: no xvfb-run (scripts/install-deps.sh --bench)" >&2; exit 1; }
[ -x "$game" ] || { echo "xvfb-frames: no game at $game (scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "frames 0" > "$work/none.txt"
echo "frames $frames" > "$work/many.txt"

# Prints "wall user sys" seconds of one windowed run.
run() {
  local script=$1 scene=$2
  TIMEFORMAT='%R %U %S'
  { time xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mute --size 1280x720 --scene "$scene" \
      --script "$script" >"$work/log" 2>&1; } 2>&1 || { cat "$work/log" >&2; exit 1; }
}

printf '%-10s %8s %14s\n' scene fps cpu_ms/frame
for scene in "${scenes[@]}"; do
  # Not in a pipe or a process substitution: a failed run must end the script.
  run "$work/none.txt" "$scene" >"$work/t0"
  run "$work/many.txt" "$scene" >"$work/t1"
  read -r w0 u0 s0 <"$work/t0"
  read -r w1 u1 s1 <"$work/t1"
  awk -v n="$frames" -v s="$scene" -v w0="$w0" -v w1="$w1" -v c0="$u0 + $s0" -v c1="$u1 + $s1" \
    'BEGIN { split(c0, a, " [+] "); split(c1, b, " [+] ");
             printf "%-10s %8.1f %14.2f\n", s, n / (w1 - w0), (b[1] + b[2] - a[1] - a[2]) / n * 1000 }'
done
