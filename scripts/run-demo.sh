#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program against the simulated unit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export TARVO_CCACHE=$(command -v ccache || true)
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
echo "The simulated unit and the main window are not built yet; nothing to start." >&2
