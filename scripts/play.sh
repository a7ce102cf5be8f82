#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. Extra arguments go to pinpath.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build --preset release -j "$jobs" --target pinpath
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found. Run headless instead:  build/release/pinpath --headless --frames 600"
  echo "or in a virtual display:  xvfb-run -s '-screen 0 1080x1920x24' build/release/pinpath"
  exit 1
fi
exec build/release/pinpath "$@"
