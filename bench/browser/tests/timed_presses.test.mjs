// Presses timed by the canvas probe on a page of the test's own that
// redraws its canvas in a new colour on every key but one: the presses of
// that key are counted as changing nothing, and the presses after them are
// timed again.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {timedPresses} from '../timed_presses.mjs';
import {pageWith, testBrowser} from './probe_page.mjs';

const IGNORED_KEY = 'x';
const BODY = '<canvas id="controls" width="20" height="20"></canvas>';
const SCRIPT = `
  let shade = 0;
  document.addEventListener('keyup', (e) => {
    if (e.key === '${IGNORED_KEY}') return;
    shade = (shade + 40) % 256;
    const work = new OffscreenCanvas(20, 20).getContext('2d');
    work.fillStyle = 'rgb(' + shade + ', 0, 0)';
    work.fillRect(0, 0, 20, 20);
    setTimeout(() => document.getElementById('controls').getContext('2d').drawImage(work.canvas, 0, 0), 0);
  });
`;
const GAP_MS = 200;
const CHANGE_LIMIT_MS = 500; // the ignored key never changes anything

let browser;
before(async () => { browser = await testBrowser(); });
after(async () => { await browser?.close(); });

test('presses that change nothing are counted apart and the others still timed', async () => {
  const page = await pageWith(browser, ['canvas'], BODY, SCRIPT);
  await page.evaluate(() => window.__tarvoBench.watchCanvas('controls'));
  const keys = ['PageDown', IGNORED_KEY, 'PageUp', IGNORED_KEY, 'PageDown', 'PageUp'];
  const result = await timedPresses(page, 'canvas', (i) => keys[i], keys.length, GAP_MS, CHANGE_LIMIT_MS);
  assert.equal(result.unchanged, 2);
  assert.equal(result.count, 4);
  assert.ok(result.median >= 0 && result.p90 >= result.median, JSON.stringify(result));
  await page.context().close();
});
