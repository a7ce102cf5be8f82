#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from .clang-format; lists the files to fix.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run 2>&1 | grep -o '^[^:]*\.\(h\|cpp\)' | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check_format: every C++ file follows .clang-format"
