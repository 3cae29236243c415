#!/usr/bin/env bash
# Builds the release game and runs it: in a window when a display can be
# opened, otherwise the headless demo. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target offroad
exec "$root/build/release/app/offroad" "$@"
