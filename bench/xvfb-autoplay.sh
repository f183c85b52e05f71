#!/usr/bin/env bash
# Windowed autoplay under a virtual X server (no GPU, so SDL's software
# renderer, and no sound device, as on a machine without either): CYCLES
# day/night cycles (default 3) played in real time at each screen size
# (default 1280x720 and 1680x720), then the figures: exit code, frames, wall time, fps, CPU per frame, and the
# game's own pacing line (median, 99th percentile and slowest frame). The game
# paces itself to 60 frames a second. A cycle takes about six minutes.
# Needs xvfb (scripts/install-deps.sh --bench).
#   bench/xvfb-autoplay.sh [-c CYCLES] [-s SEED] [WxH...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$root/build/duskkitchen}
cycles=3
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    -c) cycles=$2; shift 2 ;;
    -s) seed=$2; shift 2 ;;
    *) break ;;
  esac
done
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x720 1680x720)
command -v xvfb-run >/dev/null || { echo "xvfb-autoplay: no xvfb-run (scripts/install-deps.sh --bench)" >&2; exit 1; }
[ -x "$game" ] || { echo "xvfb-autoplay: no game at $game (scripts/build.sh)" >&2; exit 1; }

# The player's settings, save and pictures are left alone: the run keeps its
# own (a save left by an earlier run would make the title ask before a new game).
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
status=0
for size in "${sizes[@]}"; do
  log="$root/build/xvfb-autoplay-$size-$seed.log"
  TIMEFORMAT='%R %U %S'
  code=0
  times=$( { time XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config/data" XDG_CACHE_HOME="$config/cache" xvfb-run -a -s "-screen 0 ${size}x24" "$game" --autoplay "$cycles" \
      --seed "$seed" --size "$size" >"$log" 2>&1; } 2>&1 ) || code=$?
  [ "$code" -eq 0 ] || status=1
  read -r wall user sys <<<"$(tail -n 1 <<<"$times")"
  frames=$(sed -n 's/^autoplay: done: .*, \([0-9]*\) frames,.*/\1/p' "$log")
  echo "$size: exit $code"
  grep -E '^(error|autoplay: done|autoplay: window)' "$log" || true
  [ -n "$frames" ] && awk -v n="$frames" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { printf "  process: %d frames, wall %.1f s, %.1f fps, CPU %.2f ms a frame (start-up included)\n", n, w, n / w, (u + s) / n * 1000 }'
  echo "  log: $log"
done
exit $status
