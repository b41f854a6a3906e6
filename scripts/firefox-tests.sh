#!/usr/bin/env bash
# Runs the browser tests of tests/firefox in the system's Firefox through
# puppeteer-core over WebDriver BiDi. Their npm packages are installed from the
# lock file when they are missing or the lock file changed since, without
# install scripts and never with a browser download. TARVO_WEB_TEST_SERVER,
# TARVO_GATEWAY and TARVO_UNIT_SIM name the programs under test, TARVO_FIREFOX
# the browser (/usr/bin/firefox-esr unless set).
set -euo pipefail
cd "$(dirname "$0")/../tests/firefox"
export PUPPETEER_SKIP_DOWNLOAD=1
installed_lock=node_modules/.tarvo-installed-lock.json
if [ ! -d node_modules/puppeteer-core ] || ! cmp -s package-lock.json "$installed_lock"; then
  npm ci --no-audit --no-fund --ignore-scripts
  cp package-lock.json "$installed_lock"
fi
exec node --test --test-concurrency=1
