#!/usr/bin/env bash
# Runs every built fuzz target for SECONDS (default 30) from a copy of its
# kept corpus (fuzz/corpus/NAME), PARALLEL (default nproc) targets at a time:
# at least one, at most as many as there are targets. Each target writes its
# own log, FUZZ_BUILD/NAME.log; after all have ended, each failed target is
# reported with the tail of its log. Exits non-zero when any target failed.
# FUZZ_BUILD is the fuzz preset's build folder (default build/fuzz); the
# targets are its fuzz/*_fuzzer.
# Usage: scripts/fuzz-smoke.sh [SECONDS] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
parallel=${2:-$(nproc)}
build=${FUZZ_BUILD:-build/fuzz}
report_lines=40

targets=()
for f in "$build"/fuzz/*_fuzzer; do [ -x "$f" ] && targets+=("$f"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
if (( parallel < 1 )); then parallel=1; fi
if (( parallel > ${#targets[@]} )); then parallel=${#targets[@]}; fi

smoke_one() {  # target, seconds, build folder
  local f=$1 seconds=$2 build=$3 name
  name=$(basename "$f")
  # The run's finds stay in the build folder.
  local corpus="$build/corpus/$name"
  rm -rf "$corpus" "$build/$name.failed" && mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  "$f" -max_total_time="$seconds" -max_len=4096 "$corpus" >/dev/null 2>"$build/$name.log" || touch "$build/$name.failed"
  return 0
}
export -f smoke_one
printf '%s\n' "${targets[@]}" | xargs -d '\n' -P "$parallel" -I{} bash -c 'smoke_one "$@"' _ {} "$seconds" "$build"

status=0
for f in "${targets[@]}"; do
  name=$(basename "$f")
  if [ -e "$build/$name.failed" ]; then
    echo "fuzz target $f failed:"
    tail -"$report_lines" "$build/$name.log"
    status=1
  fi
done
exit $status
