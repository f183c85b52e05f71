#!/usr/bin/env bash
# The long soak: CYCLES (default 1000) day/night cycles of headless autoplay
# with every invariant checked, then the figures: game time, wall time, peak
# memory, and the live nodes, tweens and memory at the start of each day.
#   bench/soak.sh [CYCLES] [SEED]        (builds first; BUILD_DIR as for build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cycles=${1:-1000}
seed=${2:-1}
"$root/scripts/build.sh" >/dev/null
log="$build/soak-$cycles-$seed.log"
start=$(date +%s.%N)
status=0
"$build/duskkitchen" --headless --autoplay "$cycles" --seed "$seed" >"$log" 2>&1 || status=$?
end=$(date +%s.%N)
grep -E '^(error|autoplay: done)' "$log" || true
awk -v start="$start" -v end="$end" '
  /^autoplay: cycle / {
    n++; game = $5; nodes = $9; tweens = $11; mib = $13
    if (n == 1 || nodes < nmin) nmin = nodes; if (nodes > nmax) nmax = nodes
    if (n == 1 || tweens < tmin) tmin = tweens; if (tweens > tmax) tmax = tweens
    if (n == 1) mfirst = mib; mlast = mib
  }
  END {
    wall = end - start
    if (n == 0) { print "no cycle finished"; exit }
    printf "cycles %d, game time %d s (%.1f h), wall time %.1f s (%.1f cycles/s)\n", n, game, game / 3600, wall, n / wall
    printf "live nodes per cycle %d..%d, tweens %d..%d, resident memory %d MiB at cycle 1, %d MiB at cycle %d\n", nmin, nmax, tmin, tmax, mfirst, mlast, n
  }' "$log"
echo "log: $log"
exit $status
