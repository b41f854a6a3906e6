// The filter-to-tiles instrument on a page of the test's own: on each key in
// the field, the page changes its tiles in the next animation frame as the
// case says.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {pageWith, testBrowser} from './probe_page.mjs';

const BODY = '<input id="filter"><main id="tiles"><a class="tile">A</a><a class="tile">B</a></main>';
const SCRIPT = `
  window.change = 'hidden';
  window.changed = 0;
  document.getElementById('filter').addEventListener('input', () => requestAnimationFrame(() => {
    const tile = document.querySelector('.tile');
    if (window.change === 'hidden') tile.hidden = !tile.hidden;
    else tile.className = tile.className + ' x';
    window.changed += 1;
  }));
`;

let browser;
before(async () => { browser = await testBrowser(); });
after(async () => { await browser?.close(); });

const cases = [
  {name: 'a tile shown or hidden after a key is the key\'s', change: 'hidden', presses: 1},
  {name: 'another change of a tile is not', change: 'class', presses: 0},
];

for (const c of cases) {
  test(c.name, async () => {
    const page = await pageWith(browser, ['tiles'], BODY, SCRIPT);
    await page.evaluate((change) => { window.change = change; }, c.change);
    await page.focus('#filter');
    await page.keyboard.press('7');
    await page.waitForFunction(() => window.changed >= 1);
    // Mutation records are delivered before the next task.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const presses = await page.evaluate(() => window.__tarvoBench.tiles.presses);
    assert.equal(presses.length, c.presses);
    for (const p of presses) assert.ok(p.latencyMs >= 0);
    await page.context().close();
  });
}
