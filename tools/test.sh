#!/usr/bin/env bash
# Builds both presets (debug with AddressSanitizer and UndefinedBehaviorSanitizer,
# and release) and runs every test of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
jobs=$(nproc)
for preset in debug release; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
