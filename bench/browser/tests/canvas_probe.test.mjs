// The key-to-pixels instrument on a page of the test's own: two canvases,
// and on each key event the page draws what the case says, after the event.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {pageWith, testBrowser} from './probe_page.mjs';

const BODY = '<canvas id="controls" width="40" height="30"></canvas><canvas id="meters" width="40" height="30"></canvas>';
// Each step: on which key event, on which canvas, with which call, and the
// colour of the 10 x 10 square drawn at (5, 5).
const SCRIPT = `
  const SQUARE = 10;
  function paint(id, call, colour) {
    const ctx = document.getElementById(id).getContext('2d');
    const work = new OffscreenCanvas(SQUARE, SQUARE).getContext('2d');
    work.fillStyle = colour;
    work.fillRect(0, 0, SQUARE, SQUARE);
    if (call === 'putImageData') ctx.putImageData(work.getImageData(0, 0, SQUARE, SQUARE), 5, 5);
    else ctx.drawImage(work.canvas, 5, 5);
    window.painted += 1;
  }
  window.steps = [];
  for (const type of ['keydown', 'keyup']) {
    document.addEventListener(type, () => setTimeout(() => {
      for (const s of window.steps.filter((s) => s.on === type)) paint(s.canvas, s.call, s.colour);
    }, 0));
  }
  paint('controls', 'drawImage', 'rgb(0, 0, 255)');
  window.painted = 0;
`;
const SQUARE_PIXELS = 100;

let browser;
before(async () => { browser = await testBrowser(); });
after(async () => { await browser?.close(); });

const cases = [
  {name: 'the same pixels drawn again are passed over, the changed ones taken',
   steps: [{on: 'keyup', canvas: 'controls', call: 'drawImage', colour: 'rgb(0, 0, 255)'},
           {on: 'keyup', canvas: 'controls', call: 'drawImage', colour: 'rgb(255, 0, 0)'}],
   presses: 1, unchangedDraws: 1},
  {name: 'putImageData counts as a draw',
   steps: [{on: 'keyup', canvas: 'controls', call: 'putImageData', colour: 'rgb(0, 255, 0)'}],
   presses: 1, unchangedDraws: 0},
  {name: 'a draw on another canvas is not the press\'s',
   steps: [{on: 'keyup', canvas: 'meters', call: 'drawImage', colour: 'rgb(255, 0, 0)'}],
   presses: 0, unchangedDraws: 0},
  {name: 'what changed while the key was held is not the press\'s',
   steps: [{on: 'keydown', canvas: 'controls', call: 'drawImage', colour: 'rgb(255, 0, 0)'},
           {on: 'keyup', canvas: 'controls', call: 'drawImage', colour: 'rgb(255, 0, 0)'}],
   presses: 0, unchangedDraws: 1},
];

for (const c of cases) {
  test(c.name, async () => {
    const page = await pageWith(browser, ['canvas'], BODY, SCRIPT);
    await page.evaluate((steps) => {
      window.steps = steps;
      window.__tarvoBench.watchCanvas('controls');
    }, c.steps);
    await page.keyboard.down('PageDown');
    // The steps on key down are drawn before the key goes up.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    await page.keyboard.up('PageDown');
    await page.waitForFunction((n) => window.painted >= n, c.steps.length);
    const seen = await page.evaluate(() => {
      const p = window.__tarvoBench.canvas;
      return {presses: p.presses, unchangedDraws: p.unchangedDraws,
              draws: {controls: window.__tarvoBench.drawsOn('controls'), meters: window.__tarvoBench.drawsOn('meters')}};
    });
    const stepsOn = (id) => c.steps.filter((s) => s.canvas === id).length;
    assert.deepEqual(seen.draws, {controls: 1 + stepsOn('controls'), meters: stepsOn('meters')}, 'draws by canvas');
    assert.equal(seen.presses.length, c.presses);
    assert.equal(seen.unchangedDraws, c.unchangedDraws);
    for (const press of seen.presses) {
      assert.equal(press.changedPixels, SQUARE_PIXELS);
      assert.ok(press.latencyMs >= 0);
    }
    await page.context().close();
  });
}
