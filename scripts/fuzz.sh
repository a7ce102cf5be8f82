#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for a while, starting from its seed corpus in
# fuzz/corpus/<target>. Inputs the fuzzer finds and crash reproducers go to the build folder,
# never to the source tree. Exits non-zero when any target finds a fault.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET (60)] [BUILD_DIR (build/dev)] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/dev}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=()
for t in "${targets[@]}"; do
  bin="$build/fuzz/$t"
  if [ ! -x "$bin" ]; then
    echo "$bin is missing: cmake --preset dev && cmake --build --preset dev" >&2
    exit 2
  fi
  work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/fuzz.log"
  # The first folder receives new inputs; the seeds are only read.
  if "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    echo "$t: ok, $runs runs, ${cov:-no coverage line}"
  else
    echo "$t: FAILED, see $log and $work/artifacts/" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 >&2 || true
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz faults in: ${failed[*]}" >&2; exit 1; }
