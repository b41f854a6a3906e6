#!/usr/bin/env bash
# Runs every built fuzz target (build/fuzz/fuzz/*_fuzzer) for RUNS executions
# (default 10 million) from its kept corpus, at most JOBS (default 4) at once,
# and prints one row a target: executions, seconds, result. The binaries are
# copied first, so that a rebuild meanwhile does not touch a running target.
# FUZZ_MAX_SECONDS, when set, ends each target after that many seconds if it
# has not reached RUNS by then (its row says how many it ran).
# Usage: scripts/fuzz-long-run.sh [RUNS] [JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
jobs=${2:-4}
shift $(( $# > 2 ? 2 : $# ))
out=build/fuzz-long
mkdir -p "$out/bin"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build/fuzz/fuzz/*_fuzzer; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
for t in "${targets[@]}"; do
  rm -rf "$out/corpus/$t" "$out/$t".*
  cp "build/fuzz/fuzz/$t" "$out/bin/$t"
  mkdir -p "$out/corpus/$t"
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$out/corpus/$t/"
done
run_one() {
  local t=$1 runs=$2 out=$3 start end status
  start=$(date +%s)
  status=clean
  local limit=()
  [ -n "${FUZZ_MAX_SECONDS:-}" ] && limit=(-max_total_time="$FUZZ_MAX_SECONDS")
  "$out/bin/$t" -runs="$runs" "${limit[@]}" -max_len=4096 -print_final_stats=1 "$out/corpus/$t" \
    >"$out/$t.out" 2>"$out/$t.log" || status=failed
  end=$(date +%s)
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "$t $execs $((end - start)) $status" >"$out/$t.row"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$runs" "$out"
echo "target executions seconds result"
for t in "${targets[@]}"; do cat "$out/$t.row"; done
