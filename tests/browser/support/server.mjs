// The web test server's helpers, and chromium from the system, never a
// downloaded browser.
import {chromium} from 'playwright-core';

export {startServer, waitFor} from './test_server.mjs';

export function launchBrowser() {
  return chromium.launch({executablePath: process.env.TARVO_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox']});
}
