#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and packages it as a .deb,
# then runs each installed game headless for two seconds away from the
# source tree: it must start, find its content and end cleanly. The package
# must pass the packager's checks (tools/package-lint.sh).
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
for f in games/offroad share/offroad/settings.json share/offroad/vehicles.json \
         share/applications/offroad.desktop share/icons/hicolor/256x256/apps/offroad.png \
         share/icons/hicolor/16x16/apps/offroad.png share/man/man6/offroad.6.gz \
         share/icons/hicolor/scalable/apps/offroad.svg share/metainfo/com.example.offroad4x4.metainfo.xml \
         share/doc/offroad/copyright share/doc/offroad/changelog.gz; do
  [[ -e "$tmp/prefix/$f" ]] || fail "cmake --install left out $f"
done
play "$tmp/prefix/games/offroad"

(cd "$build" && cpack -G DEB -B "$tmp/package" >/dev/null)
deb=$(ls "$tmp"/package/*.deb)
size=$(dpkg-deb -f "$deb" Installed-Size)
(( size <= max_kib )) || fail "installed size $size KiB is over $max_kib KiB"
# Every library the game links, and the GL and EGL libraries SDL opens at run
# time, must come from a package it depends on: then installing the package
# with its Depends alone gives a game that starts.
depends=$(dpkg-deb -f "$deb" Depends)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owner() {
  { dpkg -S "/usr/lib/$multiarch/$1" || dpkg -S "/lib/$multiarch/$1"; } 2>/dev/null | head -1 | cut -d: -f1
}
for so in $(objdump -p "$build/app/offroad" | awk '/NEEDED/ {print $2}') libGL.so.1 libEGL.so.1; do
  pkg=$(owner "$so")
  [[ -n "$pkg" ]] || fail "no installed package ships $so"
  [[ ", $depends," == *", $pkg "* || ", $depends," == *", $pkg,"* ]] ||
    fail "the package does not depend on $pkg, which ships $so: $depends"
done
[[ "$depends" == *fonts-dejavu-core* ]] || fail "the package does not depend on its font: $depends"
[[ "$depends" != *mesa* ]] || fail "the package depends on one GL driver: $depends"
"$(dirname "$0")/package-lint.sh" "$deb"
dpkg-deb -x "$deb" "$tmp/root"
play "$tmp/root/usr/games/offroad"
echo "install smoke: $(basename "$deb"), installed size $size KiB, runs from its prefix"
