#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build-fuzz/ (or $FUZZ_BUILD_DIR)
# and runs each for SECONDS (default 600), one after another, or only the
# targets named after it:  scripts/fuzz.sh 60 svg scene
# Each run starts from the checked-in seeds (tests/fuzz/corpus/TARGET) plus
# what earlier runs found (BUILD/corpus/TARGET). A crash, hang, leak or
# sanitizer report stops with exit 1 and leaves its input in BUILD/findings/;
# add it to tests/fuzz/corpus/TARGET once fixed, so the normal test run
# replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-600}
shift || true

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDK_FUZZ=ON -DDK_BUILD_TESTS=OFF -DDK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

failed=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-$t.log"
  # A slow input is a hang once it takes 10 s; 2 GB of memory is a leak or a blow-up.
  if "$build/fuzz/fuzz_$t" "$work" "$root/tests/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    echo "fuzz $t: FOUND A FAULT (log $log, input in $findings/):" >&2
    grep -m 5 -E 'ERROR|SUMMARY|escaped|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}" >&2; exit 1; }
