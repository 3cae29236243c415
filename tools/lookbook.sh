#!/usr/bin/env bash
# Draws the lookbook offscreen with the game of a build tree and checks that
# every view the script names and the contact sheet were written. It draws
# the high quality a graphics card gets, whatever renderer runs it.
set -euo pipefail
build=${1:?usage: tools/lookbook.sh BUILD_DIR [OUT_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$(mktemp -d)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/offroad" --lookbook "$out" --quality high >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
missing=0
while read -r name; do
  [[ -s "$out/$name.png" ]] || { echo "lookbook: $name.png was not written"; missing=1; }
done < <(sed -n 's/^shot \([^ #]*\).*/\1/p' "$root/assets/lookbook.txt")
[[ -s "$out/index.png" ]] || { echo "lookbook: index.png was not written"; missing=1; }
[[ $missing == 0 ]] && echo "lookbook: $(ls "$out"/*.png | wc -l) pictures in $out"
exit $missing
