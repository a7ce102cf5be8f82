#!/usr/bin/env bash
# Sets everything up and runs every test: packages, a release build with tests, benchmarks
# (briefly), then the same tests under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
bash scripts/bench.sh build/release

if [ "${PINPATH_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs"
  ctest --preset dev -j "$jobs"
fi
echo "All tests passed."
