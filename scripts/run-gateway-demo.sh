#!/usr/bin/env bash
# Builds and runs tarvo-gateway on loopback watching three simulated units,
# in a private folder (run/gateway-demo), and prints the fleet page's URL.
#   TARVO_GATEWAY_PORT=P   the gateway's port (default 8080)
#   TARVO_DEMO_SECONDS=N   stop everything after N seconds (default: until Ctrl-C)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
export TARVO_CCACHE=$(command -v ccache || true)
cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target tarvo-gateway tarvo-unit-sim

bin="$top/build/release"
demo="$top/run/gateway-demo"
rm -rf "$demo"
mkdir -p "$demo"
printf 'tarvo\n' > "$demo/password"
chmod 600 "$demo/password"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

port=${TARVO_GATEWAY_PORT:-8080}
{
  printf '[server]\nlisten=127.0.0.1:%s\n' "$port"
} > "$demo/gateway.conf"
for name in "Studio A" "Studio B" "Transmitter North"; do
  out="$demo/sim-${name// /-}.out"
  "$bin/sim/tarvo-unit-sim" --port 0 > "$out" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do grep -q 'listening on' "$out" && break; sleep 0.1; done
  address=$(sed -n 's/^listening on \([0-9.:]*\).*/\1/p' "$out" | head -1)
  [ -n "$address" ] || { echo "the simulated unit $name did not start"; exit 1; }
  printf '[unit.%s]\ntarget=%s\npassword_file=%s\n' "$name" "$address" "$demo/password" >> "$demo/gateway.conf"
done

"$bin/src/gateway/tarvo-gateway" --check-config --config "$demo/gateway.conf"
"$bin/src/gateway/tarvo-gateway" --config "$demo/gateway.conf" > "$demo/gateway.out" 2> "$demo/gateway.log" &
pids+=($!)
for _ in $(seq 100); do grep -q 'listening on' "$demo/gateway.out" && break; sleep 0.1; done
url=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$demo/gateway.out" | head -1)
[ -n "$url" ] || { echo "the gateway did not start:"; cat "$demo/gateway.log"; exit 1; }
echo "tarvo-gateway: open the fleet page at ${url}"
echo "  API: ${url}api/v1/units   metrics: ${url}metrics   log: $demo/gateway.log"
if [ -n "${TARVO_DEMO_SECONDS:-}" ]; then
  sleep "$TARVO_DEMO_SECONDS"
else
  echo "Ctrl-C stops the gateway and the simulated units."
  wait "${pids[-1]}"
fi
