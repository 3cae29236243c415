#!/usr/bin/env bash
# Drives one off-road level with the autopilot in a native build and, under
# qemu-user, in the arm64 build, and says whether the player's poses (hex
# floats, every frame) are bit-identical. Fails only when a run fails.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 NATIVE_BUILD_DIR ARM64_BUILD_DIR" >&2
  exit 2
fi
native=$1 arm=$2
level=5 frames=1800
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$native/tests/trace/physics_trace" $level $frames >"$tmp/native.txt"
qemu-aarch64 "$arm/tests/trace/physics_trace" $level $frames >"$tmp/arm64.txt"
if cmp -s "$tmp/native.txt" "$tmp/arm64.txt"; then
  echo "physics trace: level $level, $frames frames: bit-identical on amd64 and arm64"
else
  diff "$tmp/native.txt" "$tmp/arm64.txt" >"$tmp/diff.txt" || true
  first=$(sed -n '2s/^< *\([0-9]*\).*/\1/p' "$tmp/diff.txt")
  echo "physics trace: level $level, $frames frames: amd64 and arm64 differ from frame $first on"
  echo "  amd64: $(tail -n 1 "$tmp/native.txt")"
  echo "  arm64: $(tail -n 1 "$tmp/arm64.txt")"
fi
