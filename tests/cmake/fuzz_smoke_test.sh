#!/usr/bin/env bash
# The fuzz smoke run on stand-in targets (scripts named *_fuzzer): targets run
# side by side up to the parallel count, each gets the time and its own log,
# and a failed one is reported with the tail of its log while the others pass.
# Argument: the repository root.
set -euo pipefail
root=$1
scratch=$(mktemp -d /tmp/tarvo-fuzz-smoke-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# How long a stand-in waits for its partner before it says it ran alone, in
# tenths of a second: long when they should meet, short when they cannot.
export STANDIN_WAIT_TENTHS=1200

mkdir -p "$scratch/build/fuzz"
# Two targets that each wait until the other has started: both pass only
# when they run at the same time.
for pair in "first second" "second first"; do
  read -r self other <<<"$pair"
  cat >"$scratch/build/fuzz/${self}_fuzzer" <<STANDIN
#!/usr/bin/env bash
echo "\$@" >"$scratch/$self.args"
touch "$scratch/$self.started"
for ((i = 0; i < \$STANDIN_WAIT_TENTHS; i++)); do
  [ -e "$scratch/$other.started" ] && { echo "$self ran beside $other" >&2; exit 0; }
  sleep 0.1
done
echo "$self ran alone" >&2
exit 1
STANDIN
done
# A target that fails after writing more lines than the report shows.
cat >"$scratch/build/fuzz/broken_fuzzer" <<'STANDIN'
#!/usr/bin/env bash
for ((i = 1; i <= 60; i++)); do echo "broken line $i" >&2; done
exit 1
STANDIN
chmod +x "$scratch/build/fuzz/"*_fuzzer

status=0
FUZZ_BUILD="$scratch/build" bash "$root/scripts/fuzz-smoke.sh" 7 2 >"$scratch/out.txt" 2>&1 || status=$?
out=$(cat "$scratch/out.txt")
[ "$status" -ne 0 ] || fail "a failed target leaves the run green"
[[ $out == *"fuzz target $scratch/build/fuzz/broken_fuzzer failed:"* ]] || fail "the failed target is not named: $out"
[[ $out == *"broken line 60"* && $out == *"broken line 21"* ]] || fail "the report lacks the log's last 40 lines: $out"
[[ $out != *"broken line 20"$'\n'* ]] || fail "the report shows more than the log's last 40 lines"
[[ $out != *"first_fuzzer failed"* && $out != *"second_fuzzer failed"* ]] || fail "targets of one batch did not run together: $out"
for name in first second; do
  grep -q "ran beside" "$scratch/build/${name}_fuzzer.log" || fail "the log of $name does not say it ran beside its partner"
  grep -q -- "-max_total_time=7 " "$scratch/$name.args" || fail "$name was not given the time: $(cat "$scratch/$name.args")"
  grep -q -- "$scratch/build/corpus/${name}_fuzzer\$" "$scratch/$name.args" || fail "$name was not given its corpus copy"
done

# One at a time, the pair cannot meet: the first reports that it ran alone.
rm -f "$scratch"/*.started
STANDIN_WAIT_TENTHS=5 FUZZ_BUILD="$scratch/build" bash "$root/scripts/fuzz-smoke.sh" 7 1 >"$scratch/out.txt" 2>&1 || true
grep -q "first ran alone" "$scratch/out.txt" || fail "with one at a time the first target did not run alone"

[ "$failures" -eq 0 ] && echo "fuzz smoke: all cases passed"
exit $((failures > 0))
