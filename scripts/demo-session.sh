#!/usr/bin/env bash
# The demo's session, run by run-demo.sh inside its private D-Bus session and
# keyring: the simulated unit, the saved connection to it, and the program.
set -euo pipefail
cd "$TARVO_DEMO_DIR"
export XDG_CONFIG_HOME="$TARVO_DEMO_DIR/config"
# The saved connection goes to the private data folder, not the user's.
export XDG_DATA_HOME="$TARVO_DEMO_DIR/data"
"$TARVO_BIN/sim/tarvo-unit-sim" --port 0 --password-file password --state unit-state.json \
    --log transcript.jsonl > sim.out 2> sim.err &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q '^listening on' sim.out 2>/dev/null && break; sleep 0.1; done
address=$(sed -n 's/^listening on //p' sim.out | head -1)
[ -n "$address" ] || { echo "The simulated unit did not start:"; cat sim.err; exit 1; }
echo "Simulated unit listening on $address (password in $TARVO_DEMO_DIR/password)"
"$TARVO_BIN/tools/tarvo-demo-connection" "Simulated Tarvo" "$address" password
if [ -n "${TARVO_DEMO_SECONDS:-}" ]; then
  "$TARVO_BIN/src/app/tarvo-remote" & app=$!
  sleep "$TARVO_DEMO_SECONDS"
  if [ -n "${TARVO_DEMO_SCREENSHOT:-}" ] && command -v import >/dev/null; then
    import -window root "$TARVO_DEMO_SCREENSHOT" || true
  fi
  kill -TERM $app 2>/dev/null || true
  wait $app || true
else
  "$TARVO_BIN/src/app/tarvo-remote"
fi
