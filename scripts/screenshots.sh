#!/usr/bin/env bash
# Draws the README's pictures with the program's own code, offscreen, into
# docs/screenshots/: the main window as a new user first sees it, and panel
# pages from the page renderer. Run after a build (default build/debug).
#
#   bash scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/debug}
out=$top/docs/screenshots
pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -p "$out"

# The first start: no saved unit, the note on how to add one.
bash "$top/scripts/with-keyring.sh" "$build/tools/tarvo-window-shot" "$out/first-start.png"

renderer=$build/src/panel/tarvo-page-renderer
# The Process page with a block button focused (its help line shown).
"$renderer" "$pages/process" --page 602 --focus 630 >/dev/null
# A block window with a knob engaged by the keyboard (Enter, then the arrows turn it).
"$renderer" "$pages/knob" --page 630 --engage 1662 >/dev/null
# The schedule page.
"$renderer" "$pages/schedule" --page 606 >/dev/null

cp "$pages/process/page_602_fm.png" "$out/process-page.png"
cp "$pages/knob/block_630_fm.png" "$out/knob-engaged.png"
cp "$pages/schedule/page_606_fm.png" "$out/schedule-page.png"
ls "$out"
