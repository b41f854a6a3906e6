#!/usr/bin/env bash
# The layer check refuses what breaks the order and lets the rest through: each
# case adds a file of one include line to a folder of a scratch copy of src/
# and expects the check's verdict.
# Argument: the repository root.
set -euo pipefail
root=$1
scratch=$(mktemp -d /tmp/tarvo-layers-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0

# check_case FOLDER INCLUDE VERDICT(pass|fail): the check's verdict with
# src/FOLDER/layer_probe.h including INCLUDE.
check_case() {
  rm -rf "$scratch/src" "$scratch/cmake"
  mkdir -p "$scratch/cmake"
  cp -r "$root/src" "$scratch/src"
  cp "$root/cmake/layers.txt" "$scratch/cmake/"
  echo "#include \"$2\"" >"$scratch/src/$1/layer_probe.h"
  local verdict=pass
  bash "$root/scripts/check-layers.sh" "$scratch" >"$scratch/out.txt" 2>&1 || verdict=fail
  if [[ $verdict != "$3" ]]; then
    echo "FAIL: src/$1 including $2: the check says $verdict, expected $3"
    cat "$scratch/out.txt"
    failures=$((failures + 1))
  fi
}

check_case link "platform/thread.h" pass              # a lower layer
check_case link "link/engine.h" pass                  # its own
check_case link "app/main_window.h" fail              # the top layer from below
check_case tables "panel/panel.h" fail                # into the bottom layer
check_case printing "documents/preset_file.h" pass
check_case scripts "printing/print_rows.h" pass       # lower, though not used today
check_case documents "printing/print_rows.h" fail     # the next layer up
check_case connection "tables/dialog_ids.h" fail      # the plain connection uses link and platform only
check_case connection/qt "tables/dialog_ids.h" pass   # its Qt part keeps the order
check_case connection "documents/preset_file.h" fail
check_case panel "sim/unit_state.h" fail              # the simulator is no layer
check_case widgets "support/sim_process.h" fail       # nor are the tests
check_case panel "../app/main_window.h" fail          # nor a way around the folders
check_case platform "resources/bitmap_ids.h" pass     # the shared ids

# A folder that is not in the order is refused.
rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
mkdir -p "$scratch/src/newpart" && echo '#include "link/link.h"' >"$scratch/src/newpart/part.h"
if bash "$root/scripts/check-layers.sh" "$scratch" >/dev/null 2>&1; then
  echo "FAIL: src/newpart/ is in no layer, and the check let it through"
  failures=$((failures + 1))
fi

# The real tree passes.
bash "$root/scripts/check-layers.sh" "$root" || failures=$((failures + 1))
exit $((failures > 0))
