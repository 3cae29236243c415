#!/usr/bin/env bash
# Runs the checks a Debian packager runs on a .deb and fails on anything they
# report: lintian (errors, warnings, pedantic tags and hardening notes, less the
# package's own overrides), desktop-file-validate on the desktop entry, appstreamcli on the
# AppStream metadata (pedantic; its URLs are not fetched, so the check needs no
# network) and man --warnings on the manual page.
set -euo pipefail
deb=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
report() { echo "package lint: $1 reports:"; cat "$2"; status=1; }

dpkg-deb -x "$deb" "$tmp/root"
share="$tmp/root/usr/share"

# Info tags fail only for hardening: the spelling ones also fire on pieces of
# longer texts that the compiler stores split, which change with any code.
lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb" >"$tmp/lintian.txt" 2>&1 ||
  report lintian "$tmp/lintian.txt"
grep -q "^I: .*hardening-" "$tmp/lintian.txt" && report "lintian (hardening)" "$tmp/lintian.txt"
desktop-file-validate "$share/applications/offroad.desktop" >"$tmp/desktop.txt" 2>&1 || true
[[ -s "$tmp/desktop.txt" ]] && report desktop-file-validate "$tmp/desktop.txt"
appstreamcli validate --pedantic --no-net --no-color \
  "$share/metainfo/com.example.offroad4x4.metainfo.xml" >"$tmp/appstream.txt" 2>&1 ||
  report "appstreamcli validate" "$tmp/appstream.txt"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/offroad.6.gz" 2>"$tmp/man.txt" >/dev/null
[[ -s "$tmp/man.txt" ]] && report "man --warnings" "$tmp/man.txt"
(( status == 0 )) && echo "package lint: $(basename "$deb") passes lintian, desktop-file-validate, appstreamcli and man --warnings"
exit "$status"
