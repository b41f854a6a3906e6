#!/usr/bin/env bash
# Runs every built fuzz target (build/fuzz/fuzz/*_fuzzer) for RUNS executions
# (default 10 million) from its kept corpus, at most JOBS (default 4) targets
# at once, and prints one row a target: executions, seconds, workers, result.
# The binaries are copied first, so that a rebuild meanwhile does not touch a
# running target.
# FUZZ_WORKERS (default 1) processes share each target: each runs its part of
# RUNS on the target's one corpus folder (libFuzzer reloads what the others
# add), with a log of its own; the row adds up their executions. At most
# JOBS x FUZZ_WORKERS fuzz processes run at once.
# FUZZ_MAX_SECONDS, when set, ends each process after that many seconds if it
# has not reached its part by then (the row says how many ran).
# Usage: scripts/fuzz-long-run.sh [RUNS] [JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
jobs=${2:-4}
workers=${FUZZ_WORKERS:-1}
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
  local t=$1 runs=$2 out=$3 workers=$4 start end status w
  local limit=()
  [ -n "${FUZZ_MAX_SECONDS:-}" ] && limit=(-max_total_time="$FUZZ_MAX_SECONDS")
  local share=$(( (runs + workers - 1) / workers ))
  start=$(date +%s)
  status=clean
  local pids=()
  for ((w = 1; w <= workers; w++)); do
    # Each worker keeps what it finds (crash-, oom- and timeout- files) apart.
    mkdir -p "$out/$t.artifacts.$w"
    "$out/bin/$t" -runs="$share" "${limit[@]}" -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$out/$t.artifacts.$w/" "$out/corpus/$t" >"$out/$t.out.$w" 2>"$out/$t.log.$w" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=failed; done
  end=$(date +%s)
  local execs=0 n
  for ((w = 1; w <= workers; w++)); do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log.$w" | grep -o '[0-9]*$' || echo "")
    if [ -z "$n" ]; then execs="?"; break; fi
    execs=$((execs + n))
  done
  echo "$t $execs $((end - start)) $workers $status" >"$out/$t.row"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$runs" "$out" "$workers"
echo "target executions seconds workers result"
for t in "${targets[@]}"; do cat "$out/$t.row"; done
