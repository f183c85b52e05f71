#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build-fuzz/ (or $FUZZ_BUILD_DIR)
# and runs each for SECONDS (default 600), or only the targets named after it:
#   scripts/fuzz.sh 60 svg scene
# FUZZ_PARALLEL=1 runs the targets side by side instead of one after another.
# FUZZ_RUNS=N runs each target for N inputs from a fixed seed instead, so that
# a run gives the same result on every machine (what CI does).
# FUZZ_NO_LEAKS="svg …" turns leak detection off for the targets named.
# Each run starts from the checked-in seeds (tests/fuzz/corpus/TARGET) plus
# what earlier runs found (BUILD/corpus/TARGET). A crash, hang, leak or
# sanitizer report fails with exit 1 and leaves its input in BUILD/findings/;
# add it to tests/fuzz/corpus/TARGET once fixed, so the normal test run
# replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-600}
shift || true

mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
         -DDK_FUZZ=ON -DDK_BUILD_TESTS=OFF -DDK_BUILD_BENCH=OFF &&
       cmake --build "$build" -j "${JOBS:-$(nproc)}"; } >"$build/build.log" 2>&1; then
  grep -E 'error|Error' "$build/build.log" | head -20 >&2
  echo "fuzz: the build failed (log $build/build.log)" >&2
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run_one() {
  local t=$1 work="$build/corpus/$1" findings="$build/findings/$1" log="$build/fuzz-$1.log"
  mkdir -p "$work" "$findings"
  # A slow input is a hang once it takes 10 s; 2 GB of memory is a leak or a blow-up.
  local budget=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && budget=(-runs="$FUZZ_RUNS" -seed=1)
  local asan=${ASAN_OPTIONS:-}
  [[ " ${FUZZ_NO_LEAKS:-} " == *" $t "* ]] && budget+=(-detect_leaks=0) && asan="detect_leaks=0${asan:+:$asan}"
  if ASAN_OPTIONS="$asan" LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" "$build/fuzz/fuzz_$t" "$work" "$root/tests/fuzz/corpus/$t" "${budget[@]}" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1; then
    echo "ok $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)" >"$build/fuzz-$t.result"
  else
    echo "fault" >"$build/fuzz-$t.result"
  fi
}

if [ "${FUZZ_PARALLEL:-0}" = "1" ]; then
  for t in "${targets[@]}"; do run_one "$t" & done
  wait
else
  for t in "${targets[@]}"; do run_one "$t"; done
fi

failed=()
for t in "${targets[@]}"; do
  read -r status runs <"$build/fuzz-$t.result" || true
  if [ "$status" = "ok" ]; then
    echo "fuzz $t: ${runs:-?} inputs, nothing found"
  else
    echo "fuzz $t: FOUND A FAULT (log $build/fuzz-$t.log, input in $build/findings/$t/):" >&2
    grep -m 5 -E 'ERROR|SUMMARY|escaped|Test unit written' "$build/fuzz-$t.log" >&2 || tail -20 "$build/fuzz-$t.log" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}" >&2; exit 1; }
