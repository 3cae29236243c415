#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and packages it as a .deb,
# then runs each installed game headless for two seconds away from the
# source tree: it must start, find its content and end cleanly.
set -euo pipefail
build=$(cd "$1" && pwd)
max_kib=10240
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "install smoke: $*" >&2; exit 1; }

play() {
  local exe=$1 out="$tmp/out.txt"
  (cd "$tmp" && env -u OFFROAD_ASSETS timeout 120 "$exe" --headless --frames 120 \
     --data-dir "$tmp/data" >"$out" 2>&1) || { cat "$out"; fail "$exe failed"; }
  grep -q "headless run ended" "$out" || { cat "$out"; fail "$exe did not end its run"; }
  if grep -q "cannot be read" "$out"; then cat "$out"; fail "$exe did not find its content"; fi
  rm -rf "$tmp/data"
}

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/offroad share/offroad/settings.json share/offroad/vehicles.json \
         share/applications/offroad.desktop share/icons/hicolor/256x256/apps/offroad.png \
         share/icons/hicolor/16x16/apps/offroad.png; do
  [[ -e "$tmp/prefix/$f" ]] || fail "cmake --install left out $f"
done
play "$tmp/prefix/bin/offroad"

(cd "$build" && cpack -G DEB -B "$tmp/package" >/dev/null)
deb=$(ls "$tmp"/package/*.deb)
size=$(dpkg-deb -f "$deb" Installed-Size)
(( size <= max_kib )) || fail "installed size $size KiB is over $max_kib KiB"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-mixer libepoxy0 libsqlite3 libfontconfig1 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$tmp/root"
play "$tmp/root/usr/bin/offroad"
echo "install smoke: $(basename "$deb"), installed size $size KiB, runs from its prefix"
