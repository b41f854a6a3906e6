// The unit page in Firefox against a real panel linked to the simulated unit
// (the web test server).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {startServer, waitFor} from '../browser/support/test_server.mjs';
import {PANE_WIDTH, compareWithServer} from '../browser/support/panel_page.mjs';
import {DESKTOP_VIEWPORT, launchFirefox, openPage} from './support/firefox.mjs';
import {clickBox, tapBox} from './support/panel_pointer.mjs';

const PRESETS_BUTTON = 605; // on the main menu
const CHOOSE_BUTTON = 696; // on the preset page
const INPUT_BUTTON = 603; // on the main menu
const INPUT_GAIN_LEFT = 403; // a knob of the input page
const PROCESS_BUTTON = 602; // on the main menu
const WIDEBAND_BUTTON = 630; // on the process page: opens the wideband AGC's window
const AGC_DRIVE = 1662; // a knob of that window
const FIRST_FRAMES = 2;
const PHONE = {width: 390, height: 844};
const PHONE_SCALE = 3;
const PANE_HEIGHT = 240;
const PANE_MIN_SHOWN_WIDTH = 300;

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchFirefox();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const unitLines = () => server.json('/test/lines');
const widget = (id) => server.json(`/test/widget/${id}`).catch(() => null);

async function openUnit(options) {
  await fetch(server.base + '/test/main-menu', {method: 'POST'});
  const opened = await openPage(browser, options);
  await opened.page.goto(server.base + '/unit/Studio%20A');
  await waitFor(() => opened.page.evaluate((n) => window.tarvoPanel && window.tarvoPanel.framesDrawn >= n, FIRST_FRAMES),
                'the first frames');
  return opened;
}

// Clicks a control of the panel by its id, once the panel shows it.
async function clickControl(page, canvas, id) {
  const box = await waitFor(() => widget(id), 'control ' + id + ' on the panel');
  return clickBox(page, canvas, box);
}

const controlsPane = (page) => page.$('#controls');
const firstBlockWindow = (page) => page.waitForSelector('.block canvas');

describe('the unit page in Firefox', () => {
  for (const scale of [1, 2]) {
    test(`draws the controls pane at ${scale}x exactly as the program's surface`, async () => {
      const {context, page} = await openUnit({scale});
      assert.equal(await page.evaluate(() => window.tarvoPanel.scale), scale);
      await waitFor(async () => (await compareWithServer(page, 'controls', scale)) === 'same', 'equal pixels');
      await context.close();
    });
  }

  test('choosing a preset by pointer and keys puts it on air and shows it', async () => {
    const {context, page} = await openUnit();
    const before = (await server.json('/test/status')).statusLine;
    const controls = await controlsPane(page);
    await clickControl(page, controls, PRESETS_BUTTON);
    await clickControl(page, controls, CHOOSE_BUTTON);
    const sent = (await unitLines()).length;
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await waitFor(async () => (await unitLines()).slice(sent).find((l) => /^preset \d+$/.test(l)),
                  'a preset line at the unit');
    await waitFor(async () => {
      const s = (await server.json('/test/status')).statusLine;
      return s !== before && s.startsWith('Preset: ');
    }, 'the new preset on the status line');
    // The page shows what the panel shows: the preset list with its new mark.
    await waitFor(async () => (await compareWithServer(page, 'controls', 1)) === 'same', 'equal pixels');
    await context.close();
  });

  // A wheel on an engaged knob changes its parameter at the unit: the input
  // gain is a system parameter, a block window's knobs are processing ones.
  const knobs = [
    {name: 'the input gain on the controls pane', opens: [INPUT_BUTTON], knob: INPUT_GAIN_LEFT, inBlock: false,
     line: /^syspara \d+ \d+$/},
    {name: 'the AGC drive in a block window', opens: [PROCESS_BUTTON, WIDEBAND_BUTTON], knob: AGC_DRIVE, inBlock: true,
     line: /^para \d+ \d+$/},
  ];
  for (const {name, opens, knob, inBlock, line} of knobs) {
    test(`a wheel on ${name} changes it at the unit`, async () => {
      const {context, page} = await openUnit();
      const controls = await controlsPane(page);
      for (const id of opens) await clickControl(page, controls, id);
      const canvas = inBlock ? await firstBlockWindow(page) : controls;
      const at = await clickControl(page, canvas, knob);
      const sent = (await unitLines()).length;
      await page.mouse.move(at.x, at.y);
      await page.mouse.wheel({deltaY: -100});
      const got = await waitFor(async () => (await unitLines()).slice(sent).find((l) => line.test(l)),
                                'the parameter line at the unit');
      assert.match(got, line);
      await context.close();
    });
  }

  // Firefox tells the page of a ratio-only change (a window moved to another
  // screen) through its resolution query; the panel follows at once.
  test('redraws the panel when the device pixel ratio changes under it', async () => {
    const {context, page} = await openUnit({scale: 1});
    for (const scale of [2, 3, 1]) {
      await page.setViewport({...DESKTOP_VIEWPORT, deviceScaleFactor: scale});
      await waitFor(async () => (await compareWithServer(page, 'controls', scale)) === 'same',
                    `equal pixels at ${scale}x`);
      assert.equal(await page.evaluate(() => window.tarvoPanel.scale), scale);
    }
    await context.close();
  });

  test('fits a phone 390 pixels wide, where a tap works the panel', async () => {
    const {context, page} = await openUnit({scale: PHONE_SCALE, viewport: PHONE});
    const controls = await controlsPane(page);
    const shown = await controls.boundingBox();
    assert.ok(shown.width <= PHONE.width && shown.width >= PANE_MIN_SHOWN_WIDTH, `the pane is ${shown.width} wide`);
    const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(pageWidth <= PHONE.width, `the page scrolls sideways (${pageWidth})`);
    assert.deepEqual(await controls.evaluate((c) => [c.width, c.height]),
                     [PANE_WIDTH * PHONE_SCALE, PANE_HEIGHT * PHONE_SCALE]);
    await tapBox(page, controls, await waitFor(() => widget(PRESETS_BUTTON), 'the Presets button'));
    await waitFor(() => widget(CHOOSE_BUTTON), 'the preset page');
    await context.close();
  });

  test('a viewer who may only watch changes nothing and is told so', async () => {
    const viewer = {name: 'tarvo_test_role', value: 'viewer', domain: '127.0.0.1', path: '/'};
    const {context, page} = await openUnit({cookies: [viewer]});
    const sent = (await unitLines()).length;
    const status = (await server.json('/test/status')).statusLine;
    const box = await widget(PRESETS_BUTTON);
    assert.ok(box, 'the main menu shows its Presets button');
    await clickBox(page, await controlsPane(page), box);
    await page.keyboard.press('Enter');
    const note = await waitFor(() => page.evaluate(() => {
      const n = document.getElementById('note');
      return !n.hidden && n.checkVisibility() ? n.textContent : null;
    }), 'the note');
    assert.ok(note.length > 0);
    assert.deepEqual((await unitLines()).slice(sent).filter((l) => l.trim() !== '' && !l.startsWith('parainfo')), []);
    assert.equal((await server.json('/test/status')).statusLine, status);
    assert.equal(await widget(CHOOSE_BUTTON), null, 'the preset page opened');
    await context.close();
  });
});
