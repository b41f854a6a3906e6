#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then what the desktop reads of
# it checked by the desktop's own tools: the programs, the desktop file, the
# AppStream metainfo (pedantic, without a single note), the file types, the
# icon, the manual page and the licence the metainfo names.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

for program in tarvo-remote tarvo-unit-sim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

desktop=$prefix/share/applications/org.tarvoremote.TarvoRemote.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"

metainfo=$prefix/share/metainfo/org.tarvoremote.tarvoremote.metainfo.xml
notes=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 | grep -E '^[EWIP]: ')
[ -z "$notes" ] || fail "appstreamcli: $notes"
appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null 2>&1 || fail "appstreamcli refuses the metainfo"

mime=$prefix/share/mime/packages/org.tarvoremote.TarvoRemote.xml
xmllint --noout "$mime" || fail "xmllint on the file types"
update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database" # (its note on the search path is for real prefixes)
for entry in "application/x-tarvo-preset:*.prs" "application/x-tarvo-system:*.sya"; do
  type=${entry%%:*}
  grep -qxF "$entry" "$prefix/share/mime/globs" || fail "no glob $entry"
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop file does not open $type"
  grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not name $type"
done

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "no icon $icon"

page=$prefix/share/man/man1/tarvo-remote.1
[ -f "$page" ] || fail "no manual page"
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man: $warnings"
groff -man -ww -z "$page" || fail "groff"

licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
grep -qxF "SPDX-License-Identifier: $licence" "$source/LICENSE" || fail "LICENSE does not say $licence"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "installed and valid"
