#!/usr/bin/env bash
# Runs the browser tests of tests/browser in the system's chromium through
# playwright-core, installing their npm packages from the lock file first
# when they are missing (never a browser download). TARVO_WEB_TEST_SERVER
# names the web test server program.
set -euo pipefail
cd "$(dirname "$0")/../tests/browser"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund
fi
exec node --test --test-concurrency=1
