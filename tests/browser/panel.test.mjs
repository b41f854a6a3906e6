// The unit page in chromium against a real panel linked to the simulated unit.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {launchBrowser, startServer, waitFor} from './support/server.mjs';
import {BLOCK_WIDTH, PANE_WIDTH, clickControl, compareWithServer} from './support/panel_page.mjs';

const PRESETS_BUTTON = 605; // on the main menu
const CHOOSE_BUTTON = 696; // on the preset page
const INPUT_BUTTON = 603; // on the main menu
const INPUT_GAIN_LEFT = 403; // a knob of the input page
const PROCESS_BUTTON = 602; // on the main menu
const WIDEBAND_BUTTON = 630; // on the process page: opens the wideband AGC's window
const AGC_DRIVE = 1662; // a knob of that window
const VIEWPORT = {width: 900, height: 700};
const SCREEN = {width: 2400, height: 1600}; // device pixels, wide enough to keep the panes side by side
const RATIO_TOLERANCE = 0.01; // the browser keeps a ratio as a float

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function openUnit(scale, options = {}) {
  await fetch(server.base + '/test/main-menu', {method: 'POST'});
  const context = await browser.newContext({deviceScaleFactor: scale, viewport: VIEWPORT, ...options});
  const page = await context.newPage();
  await page.goto(server.base + '/unit/Studio%20A');
  await waitFor(() => page.evaluate(() => window.tarvoPanel && window.tarvoPanel.framesDrawn >= 2), 'the first frames');
  return {context, page};
}

const unitLines = () => server.json('/test/lines');

describe('the unit page', () => {
  for (const scale of [1, 2]) {
    test(`draws the controls pane at ${scale}x exactly as the program's surface`, async () => {
      const {context, page} = await openUnit(scale);
      assert.equal(await page.evaluate(() => window.tarvoPanel.scale), scale);
      await waitFor(async () => (await compareWithServer(page, 'controls', scale)) === 'same', 'equal pixels');
      await context.close();
    });
  }

  test('redraws the panel at the nearest scale when the device pixel ratio changes', async () => {
    const startScale = 1;
    const {context, page} = await openUnit(startScale, {viewport: SCREEN});
    // A block window is part of the panel to redraw.
    await clickControl(page, server, 'controls', PROCESS_BUTTON);
    await waitFor(async () => (await server.json(`/test/widget/${WIDEBAND_BUTTON}`).catch(() => null)), 'the process page');
    await clickControl(page, server, 'controls', WIDEBAND_BUTTON);
    await page.locator('.block canvas').first().waitFor();
    const cdp = await context.newCDPSession(page);
    const opened = [];
    page.on('websocket', (socket) => opened.push(socket));
    const shownWidth = async () => (await page.locator('#controls').boundingBox()).width;
    const width = await shownWidth();
    // Each ratio with the scale the panel should then be drawn at; 2.2 rounds
    // to the scale already shown, so the page keeps its socket.
    const changes = [{ratio: 2, scale: 2}, {ratio: 2.2, scale: 2}, {ratio: 1, scale: 1}, {ratio: 3.4, scale: 3}];
    const askedScales = [];
    for (const {ratio, scale} of changes) {
      // As a browser zoom does: the same screen in fewer, larger CSS pixels.
      await cdp.send('Emulation.setDeviceMetricsOverride', {width: Math.round(SCREEN.width / ratio),
                                                            height: Math.round(SCREEN.height / ratio),
                                                            deviceScaleFactor: ratio, mobile: false});
      await waitFor(() => page.evaluate(({r, near}) => Math.abs(window.devicePixelRatio - r) < near,
                                        {r: ratio, near: RATIO_TOLERANCE}), `the ratio ${ratio}`);
      // Media queries and resizes are handled before animation frames run.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
      if (scale !== (askedScales.at(-1) ?? startScale)) askedScales.push(scale);
      await waitFor(async () => (await compareWithServer(page, 'controls', scale)) === 'same', `equal pixels at ${ratio}`);
      const widths = await page.evaluate(() => ['#meters', '.block canvas'].map((s) => document.querySelector(s).width));
      assert.deepEqual(widths, [PANE_WIDTH * scale, BLOCK_WIDTH * scale], `the other panes at the ratio ${ratio}`);
      assert.equal(await page.evaluate(() => window.tarvoPanel.scale), scale, `at the ratio ${ratio}`);
      assert.equal(await shownWidth(), width, `the pane's size on the page at the ratio ${ratio}`);
    }
    assert.deepEqual(opened.map((socket) => Number(new URL(socket.url()).searchParams.get('scale'))), askedScales,
                     'one socket per change of scale');
    await waitFor(() => opened.slice(0, -1).every((socket) => socket.isClosed()), 'the earlier sockets closed');
    assert.equal(opened.at(-1).isClosed(), false);
    await context.close();
  });

  test('choosing a preset by pointer and keys puts it on air', async () => {
    const {context, page} = await openUnit(1);
    const before = (await server.json('/test/status')).statusLine;
    await clickControl(page, server, 'controls', PRESETS_BUTTON);
    await waitFor(async () => (await server.json(`/test/widget/${CHOOSE_BUTTON}`).catch(() => null)), 'the preset page');
    await clickControl(page, server, 'controls', CHOOSE_BUTTON);
    const sent = (await unitLines()).length;
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const line = await waitFor(async () => (await unitLines()).slice(sent).find((l) => /^preset \d+$/.test(l)),
                               'a preset line at the unit');
    assert.match(line, /^preset \d+$/);
    const now = await waitFor(async () => {
      const s = (await server.json('/test/status')).statusLine;
      return s !== before && s.startsWith('Preset: ') ? s : null;
    }, 'the new preset on the status line');
    assert.notEqual(now, before);
    // The page shows what the panel shows: the preset list with its new mark.
    await waitFor(async () => (await compareWithServer(page, 'controls', 1)) === 'same', 'equal pixels');
    await context.close();
  });

  test('a wheel on an engaged knob changes its parameter at the unit', async () => {
    const {context, page} = await openUnit(1);
    await clickControl(page, server, 'controls', INPUT_BUTTON);
    await waitFor(async () => (await server.json(`/test/widget/${INPUT_GAIN_LEFT}`).catch(() => null)), 'the input page');
    const {at} = await clickControl(page, server, 'controls', INPUT_GAIN_LEFT);
    const sent = (await unitLines()).length;
    await page.mouse.move(at.x, at.y);
    await page.mouse.wheel(0, -100);
    // The input gain is a system parameter of the unit.
    const line = await waitFor(async () => (await unitLines()).slice(sent).find((l) => /^syspara /.test(l)),
                               'a system parameter line at the unit');
    assert.match(line, /^syspara \d+ \d+$/);
    await context.close();
  });

  test('a processing block opens in a window of its own, where a wheel on a knob sends para', async () => {
    const {context, page} = await openUnit(1);
    await clickControl(page, server, 'controls', PROCESS_BUTTON);
    await waitFor(async () => (await server.json(`/test/widget/${WIDEBAND_BUTTON}`).catch(() => null)), 'the process page');
    await clickControl(page, server, 'controls', WIDEBAND_BUTTON);
    const block = page.locator('.block canvas').first();
    await block.waitFor();
    assert.match(await page.locator('.block h2').first().textContent(), /\S/);
    await waitFor(async () => (await server.json(`/test/widget/${AGC_DRIVE}`).catch(() => null)), 'the block page');
    const {at} = await clickControl(page, server, block, AGC_DRIVE);
    const sent = (await unitLines()).length;
    await page.mouse.move(at.x, at.y);
    await page.mouse.wheel(0, -100);
    const line = await waitFor(async () => (await unitLines()).slice(sent).find((l) => /^para /.test(l)),
                               'a para line at the unit');
    assert.match(line, /^para \d+ \d+$/);
    await context.close();
  });

  test('a viewer who may only watch changes nothing and is told so', async () => {
    await fetch(server.base + '/test/main-menu', {method: 'POST'});
    const context = await browser.newContext({viewport: VIEWPORT});
    await context.addCookies([{name: 'tarvo_test_role', value: 'viewer', url: server.base}]);
    const page = await context.newPage();
    await page.goto(server.base + '/unit/Studio%20A');
    await waitFor(() => page.evaluate(() => window.tarvoPanel && window.tarvoPanel.framesDrawn >= 2), 'the first frames');
    const sent = (await unitLines()).length;
    const status = (await server.json('/test/status')).statusLine;
    await clickControl(page, server, 'controls', PRESETS_BUTTON);
    await page.keyboard.press('Enter');
    const note = await waitFor(async () => {
      const shown = await page.locator('#note').isVisible();
      return shown ? page.locator('#note').textContent() : null;
    }, 'the note');
    assert.ok(note.length > 0);
    assert.deepEqual((await unitLines()).slice(sent).filter((l) => l.trim() !== '' && !l.startsWith('parainfo')), []);
    assert.equal((await server.json('/test/status')).statusLine, status);
    assert.equal(await server.json(`/test/widget/${CHOOSE_BUTTON}`).catch(() => null), null, 'the preset page opened');
    await context.close();
  });

  test('fits a phone 390 pixels wide', async () => {
    const {context, page} = await openUnit(3, {viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
    const box = await page.locator('#controls').boundingBox();
    assert.ok(box.width <= 390, `the pane is ${box.width} wide`);
    assert.ok(box.width >= 300, `the pane is only ${box.width} wide`);
    const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(pageWidth <= 390, `the page scrolls sideways (${pageWidth})`);
    assert.equal(await page.evaluate(() => document.getElementById('controls').width), 960);
    await context.close();
  });
});
