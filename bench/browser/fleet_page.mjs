// The fleet page in the browser, instrumented: what its feed brings in, and
// how soon the tiles follow a key press in the filter field.
import {browserContext, pause, probedPage, waitInPage} from './browser.mjs';

const TILES_LIMIT_MS = 60000;
const CHANGE_LIMIT_MS = 5000;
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

// Bytes and messages a second of the page's fleet feed over seconds.
export async function fleetStreamRate(page, settleMs, seconds) {
  await pause(settleMs);
  const read = () => page.evaluate((part) => window.__tarvoBench.received(part), FLEET_SOCKET);
  const before = await read();
  await pause(seconds * 1000);
  const after = await read();
  const s = (after.at - before.at) / 1000;
  return {
    bytesPerSecond: (after.textBytes + after.binaryBytes - before.textBytes - before.binaryBytes) / s,
    messagesPerSecond: (after.textMessages + after.binaryMessages - before.textMessages - before.binaryMessages) / s,
  };
}

// Types filterKey into the filter field and takes it out again, presses in
// all, gapMs apart after each change is seen. Each press changes which
// tiles are shown. Resolves with the latencies (ms, key down to the tiles'
// change) and the presses that changed nothing.
export async function filterToTiles(page, filterKey, presses, gapMs) {
  await page.focus('#filter');
  const latencies = [];
  let unchanged = 0;
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press(i % 2 === 0 ? filterKey : 'Backspace');
    try {
      await waitInPage(page, (n) => window.__tarvoBench.tiles.presses.length > n, latencies.length,
                       'the tiles filtered', CHANGE_LIMIT_MS);
      latencies.push(await page.evaluate(() => window.__tarvoBench.tiles.presses.at(-1).latencyMs));
    } catch {
      unchanged += 1;
      await page.evaluate(() => window.__tarvoBench.abandonFilterPress());
    }
    await pause(gapMs);
  }
  return {latencies, unchanged};
}
