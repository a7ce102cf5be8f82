#!/usr/bin/env bash
# Runs every benchmark of a build folder briefly (a smoke run; figures go to the console).
set -euo pipefail
dir=${1:-build/release}
for b in "$dir"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.05 2>&1 | tail -n +4
done
