#!/usr/bin/env bash
# Sets everything up and runs every test: packages, a release build (g++) with tests, benchmarks
# (briefly), then the same tests under the address and undefined-behaviour sanitizers (clang),
# where the fuzz targets are built too and each runs for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Parallel jobs: the cores, but no more than memory allows (a sanitizer compile can take ~1.5 GB).
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(nproc)
max_by_mem=$(( mem_gb * 2 / 3 ))
[ "$max_by_mem" -lt 1 ] && max_by_mem=1
[ "$jobs" -gt "$max_by_mem" ] && jobs=$max_by_mem
[ "$jobs" -gt 8 ] && jobs=8

# Includes follow the layer order of the game folders (also a ctest; first here, as it is quick).
python3 scripts/check_layers.py
bash scripts/check_format.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
bash scripts/bench.sh build/release

if [ "${PINPATH_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs"
  ctest --preset dev -j "$jobs"
  bash scripts/fuzz.sh "${PINPATH_FUZZ_SECONDS:-5}" build/dev
fi
echo "All tests passed."
