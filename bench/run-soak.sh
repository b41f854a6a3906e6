#!/usr/bin/env bash
# The soaks: sessions of real links against the simulated unit, with the
# process's threads, open descriptors and resident memory watched. Builds
# what it needs (at most 4 jobs) and writes each run's lines to
# run/soak/<run>.txt as well as to the terminal. Exits non-zero when a run
# failed a step or grew.
#
#   bench/run-soak.sh [RUN...]      RUN: link (default), metered, pty, desktop, faults, gateway, all
#     link     1000 connect-login-logout-disconnect cycles over TCP
#     metered  one metered session over TCP, TARVO_SOAK_METERED_SECONDS long (default 3600)
#     pty      200 cycles and a 600 s metered session on a pseudo-terminal at 9600 baud
#     desktop  the program's shell offscreen: 1000 sessions through the panel, then 600 s metered
#     faults   cycles against units that drop the connection at each step of the session:
#              every cycle fails there by design; the run checks only that nothing grows
#     gateway  tarvo-gateway watching 50 simulated units: 1000 link cycles through it
#              (release and resume, units killed and restarted), then one metered
#              session of TARVO_SOAK_METERED_SECONDS polled over its API; the
#              gateway's config and logs in run/soak/gateway/
#   TARVO_SOAK_PRESET   the CMake preset to build and run (default debug)
#   TARVO_SOAK_ARGS     more options for every soak program (see soak_bench --help)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
preset=${TARVO_SOAK_PRESET:-debug}
metered_seconds=${TARVO_SOAK_METERED_SECONDS:-3600}
read -r -a more <<< "${TARVO_SOAK_ARGS:-}"
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(link)
[ "${runs[0]}" != all ] || runs=(link metered pty desktop faults gateway)

export TARVO_CCACHE=${TARVO_CCACHE:-$(command -v ccache || true)}
cmake --preset "$preset" >/dev/null
targets=(soak_bench tarvo-unit-sim)
for run in "${runs[@]}"; do
  [ "$run" != desktop ] || targets+=(desktop_soak_bench)
  [ "$run" != gateway ] || targets+=(gateway_soak_bench tarvo-gateway)
done
cmake --build --preset "$preset" -j 4 --target "${targets[@]}"
bin="$top/build/$preset"
out="$top/run/soak"
mkdir -p "$out"
{ echo "machine: $(nproc) cores, $(uname -srm), load $(cut -d' ' -f1-3 /proc/loadavg)"; } | tee "$out/machine.txt"

status=0
# soak NAME PROGRAM ARGS...: one run, its lines kept in run/soak/NAME.txt.
soak() {
  local name=$1
  shift
  echo "== $name: $* ${more[*]}"
  if "$@" "${more[@]}" 2>&1 | tee "$out/$name.txt"; then :; else status=1; fi
}

sims=()
stop_sims() { for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_sims EXIT

# faults: one unit per step that drops the connection there.
faults() {
  local word port log
  for word in fplogin versioninfo meterinfo logout; do
    log="$out/faults-$word-unit.txt"
    "$bin/sim/tarvo-unit-sim" --port 0 --log-no-meters --drop-on "$word" > "$log" 2>&1 &
    sims+=($!)
    for _ in $(seq 50); do grep -q '^listening on ' "$log" && break; sleep 0.1; done
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$log")
    [ -n "$port" ] || { echo "the unit for --drop-on $word did not start"; status=1; continue; }
    echo "== faults-$word: soak_bench against a unit that drops on \"$word\""
    "$bin/bench/soak_bench" --target "tcp://127.0.0.1:$port" --cycles 300 --metered-seconds 0 "${more[@]}" \
      > "$out/faults-$word.txt" 2>&1 || true
    grep -E '^check ' "$out/faults-$word.txt"
    if ! grep -q '^check cycles growth: ok' "$out/faults-$word.txt" ||
       ! grep -q '^check threads and fds start to end: ok' "$out/faults-$word.txt"; then
      status=1
    fi
  done
}

for run in "${runs[@]}"; do
  case "$run" in
    link) soak link "$bin/bench/soak_bench" --cycles 1000 --metered-seconds 0 ;;
    metered) soak metered "$bin/bench/soak_bench" --cycles 0 --metered-seconds "$metered_seconds" ;;
    pty) soak pty "$bin/bench/soak_bench" --pty --cycles 200 --metered-seconds 600 ;;
    desktop) soak desktop env QT_QPA_PLATFORM=offscreen "$bin/bench/desktop_soak_bench" --cycles 1000 --metered-seconds 600 ;;
    faults) faults ;;
    gateway) soak gateway "$bin/bench/gateway_soak_bench" --units 50 --cycles 1000 \
               --metered-seconds "$metered_seconds" --run-dir "$out/gateway" ;;
    *) echo "unknown run $run (link, metered, pty, desktop, faults, gateway, all)" >&2; exit 2 ;;
  esac
done
exit $status
