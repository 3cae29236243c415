#!/usr/bin/env bash
# Checks that a build tree outside the checkout finds the content, then builds
# both presets (debug with AddressSanitizer and UndefinedBehaviorSanitizer, and
# release) and runs every test of each, then installs and packages the release
# build, runs the installed game, draws the lookbook and drives every shipped
# level and track to its end with --check-content --prove. Last, the Arm stage:
# the arm64 cross build, its tests under qemu-user, and the physics of one level
# compared between the two architectures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cd "$root"
jobs=$(nproc)
# A tree made outside the checkout, with no preset and no build type, must find
# the content as the presets' trees do. Its core tests show that for a fraction
# of what building the whole game a third time would cost.
echo "== out of tree"
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
cmake -S "$root" -B "$elsewhere" >/dev/null
cmake --build "$elsewhere" --target platform_core_tests -j "$jobs"
ctest --test-dir "$elsewhere" -R '^Assets' --no-tests=error
for preset in debug release arm64; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  [[ "$preset" == release ]] && tools/install-smoke.sh build/release
  [[ "$preset" == release ]] && tools/lookbook.sh build/release
  [[ "$preset" == release ]] && build/release/app/offroad --check-content --prove
  [[ "$preset" == arm64 ]] && tools/physics-trace.sh build/release build/arm64
  ctest --preset "$preset" -j "$jobs"
done
# Any failure above has stopped the script, so this line is the suite's result.
echo "== test suite passed: out of tree, debug, release, installed game and arm64"
