#!/usr/bin/env bash
# Measures the gateway's web pages in the system's chromium on loopback: the
# real tarvo-gateway with simulated units, driven through playwright-core.
# Builds the two programs (release), installs the npm packages from the lock
# file when they are missing (never a browser download), checks the
# benchmark's own instruments, then prints the machine and one table
# (figure, measured, target, verdict).
#   bash bench/run-browser-bench.sh [options of bench/browser/run.mjs]
#   TARVO_BENCH_BUILD=DIR   use the programs built in DIR, build nothing
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BENCH_BUILD:-}
[ -z "$build" ] || build=$(cd "$build" && pwd)
cd "$top"
bash scripts/install-deps.sh
if [ -z "$build" ]; then
  export TARVO_CCACHE=$(command -v ccache || true)
  cmake --preset release >/dev/null
  cmake --build --preset release -j 4 --target tarvo-gateway tarvo-unit-sim >/dev/null
  build=$top/build/release
fi
export TARVO_GATEWAY=$build/src/gateway/tarvo-gateway
export TARVO_UNIT_SIM=$build/sim/tarvo-unit-sim
export TARVO_CHROMIUM=${TARVO_CHROMIUM:-$(command -v chromium)}
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1

cd bench/browser
# The packages come from the lock file: again when they are missing or
# another version than it names.
locked=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$installed" != "$locked" ]; then
  npm ci --no-audit --no-fund >/dev/null
fi
node --test --test-concurrency=1 --test-reporter=dot tests/ >&2
exec node run.mjs "$@"
