#!/usr/bin/env bash
# Runs the fault matrix (tests/fault_matrix) in four shards at once and writes
# its table into docs/fault-matrix.md, above the "## Fuzzing" section, which
# is kept as it is. With --check the document is compared instead: the run
# fails when a case fails or the document is out of date.
# Usage: scripts/update-fault-matrix.sh [--check] [path to fault_matrix_tests]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
binary="${1:-$root/build/debug/tests/fault_matrix/fault_matrix_tests}"
doc="$root/docs/fault-matrix.md"
shards=4
rows="$(mktemp -d)"
trap 'rm -rf "$rows"' EXIT

status=0
for ((i = 0; i < shards; i++)); do
  TARVO_FAULT_MATRIX_ROWS="$rows" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    "$binary" >"$rows/shard$i.log" 2>&1 &
done
for ((i = 0; i < shards; i++)); do wait -n || status=1; done
if [ $status -ne 0 ]; then
  echo "fault matrix: cases failed:"
  grep -h -B2 -A12 "Failure\|FAILED" "$rows"/shard*.log | head -200
fi

generated="$rows/fault-matrix.md"
{
  cat <<'HEAD'
# Fault matrix

What the client's link does when the simulated unit misbehaves, on every
transport: TCP, a direct cable and a modem (both on a pseudo-terminal). Each
row is one case of `tests/fault_matrix`; the table is written from the test
run by `bash scripts/update-fault-matrix.sh`, and the CTest test
`FaultMatrix.DocumentMatchesTheRun` fails when it is out of date.

Every case also checks that nothing hangs beyond the link's own limits (they
run on a clock that moves on by itself once the fault is near), that no
thread or descriptor of the test process is left after the disconnect, and
that a new connect and login (to a healthy unit, and after a reboot to the
same one) succeed and show the same report as the faulty unit did.

Result codes: 0 success, -1 the link is lost (or refused), -2 wrong
password, -3 no reply in time, -12 the line is busy, -24 another user holds
the unit, -25 a style the client does not support, -27 the unit closed the
connection.
"Records dropped": for the units that damage records, whether the link
dropped one (and asked again where the unit repeats that report).

| case | transport | the unit | result | message | lost link | records dropped | usable again | left behind |
|---|---|---|---|---|---|---|---|---|
HEAD
  if compgen -G "$rows/*.row" >/dev/null; then LC_ALL=C sort "$rows"/*.row; fi
  echo
  if [ -f "$doc" ]; then sed -n '/^## Fuzzing/,$p' "$doc"; fi
} >"$generated"

if [ $check -eq 1 ]; then
  if ! diff -u "$doc" "$generated"; then
    echo "docs/fault-matrix.md is out of date; regenerate it with: bash scripts/update-fault-matrix.sh"
    status=1
  fi
else
  mkdir -p "$(dirname "$doc")"
  cp "$generated" "$doc"
  echo "wrote $doc"
fi
exit $status
