// The fleet page in the browser, instrumented: what its feed brings in, and
// how soon the tiles follow a key press in the filter field.
import {browserContext, probedPage, waitInPage} from './browser.mjs';
import {socketRate} from './socket_rate.mjs';
import {timedPresses} from './timed_presses.mjs';

const TILES_LIMIT_MS = 60000;
const FLEET_SOCKET = '/api/v1/stream';

// Opens the fleet page and waits until it shows a tile for each of units,
// every one connected.
export async function openFleet(browser, base, units) {
  const context = await browserContext(browser, 1);
  const page = await probedPage(context, ['socket', 'tiles']);
  await page.goto(base + '/');
  await waitInPage(page, (n) => {
    const tiles = document.querySelectorAll('.tile');
    return tiles.length === n && [...tiles].every((t) => t.classList.contains('connected'));
  }, units, 'a connected tile for every unit', TILES_LIMIT_MS);
  return {context, page};
}

// Bytes and messages a second of the page's fleet feed.
export function fleetStreamRate(page, settleMs, seconds) {
  return socketRate([page], FLEET_SOCKET, settleMs, seconds);
}

// Types filterKey into the filter field and takes it out again, presses in
// all, gapMs apart after each change is seen; each press changes which
// tiles are shown. The latencies (ms, key down to the tiles' change) summed
// up, and the presses that changed nothing.
export async function filterToTiles(page, filterKey, presses, gapMs) {
  await page.focus('#filter');
  return timedPresses(page, 'tiles', (i) => (i % 2 === 0 ? filterKey : 'Backspace'), presses, gapMs);
}
