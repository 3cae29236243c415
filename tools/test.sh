#!/usr/bin/env bash
# Builds both presets (debug with AddressSanitizer and UndefinedBehaviorSanitizer,
# and release) and runs every test of each, then installs and packages the
# release build and runs the installed game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
jobs=$(nproc)
for preset in debug release; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # Before the last test run, whose closing line is the suite's result.
  [[ "$preset" == release ]] && tools/install-smoke.sh build/release
  ctest --preset "$preset" -j "$jobs"
done
