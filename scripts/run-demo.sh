#!/usr/bin/env bash
# Installs what is missing, builds, and runs Tarvo Remote connected to the
# simulated unit, in a private folder (run/demo) with its own settings, saved
# connection and keyring, so nothing of yours is touched.
#   TARVO_DEMO_SECONDS=N   close the program after N seconds (default: run until closed)
# Without a display the program runs on a virtual one (Xvfb) and a screenshot
# is written to run/demo/screenshot.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
export TARVO_CCACHE=$(command -v ccache || true)
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tarvo-remote tarvo-unit-sim tarvo-demo-connection

demo="$top/run/demo"
rm -rf "$demo"
mkdir -p "$demo/config/Tarvo"
printf 'tarvo\n' > "$demo/password"
chmod 600 "$demo/password"
# Connect to "Simulated Tarvo" at start-up.
cat > "$demo/config/Tarvo/T8_remote.conf" <<'INI'
[General]
Auto%20Connect=1
Last%20Connection=Simulated Tarvo
INI
export TARVO_DEMO_DIR="$demo" TARVO_BIN="$top/build/release"


if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running on a virtual one; screenshot in run/demo/screenshot.png"
  export TARVO_DEMO_SECONDS=${TARVO_DEMO_SECONDS:-8} TARVO_DEMO_SCREENSHOT="$demo/screenshot.png"
  exec xvfb-run -a -s "-screen 0 1024x600x24" bash scripts/with-keyring.sh bash scripts/demo-session.sh
fi
exec bash scripts/with-keyring.sh bash scripts/demo-session.sh
