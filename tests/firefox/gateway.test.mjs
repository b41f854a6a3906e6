// The pages in Firefox as the real tarvo-gateway serves them, with simulated units.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {waitFor} from '../browser/support/test_server.mjs';
import {startGateway} from '../browser/support/gateway.mjs';
import {launchFirefox, openPage} from './support/firefox.mjs';
import {clickBox} from './support/panel_pointer.mjs';
import {classOf, textOf, textsOf} from './support/page_text.mjs';

const UNITS = ['Studio A', 'Studio B', 'Transmitter North'];
// A unit that went away is shown lost within this long.
const LOST_LIMIT_MS = 6000;
const RETURN_LIMIT_MS = 30000;
// Boxes of the panel's controls (pane pixels): the main menu's Presets
// button and the preset page's button that takes a preset from the list.
const PRESETS_BUTTON = {x: 56, y: 92, width: 96, height: 18};
const CHOOSE_BUTTON = {x: 20, y: 40, width: 100, height: 20};
const FIRST_FRAMES = 2;

let gateway;
let browser;

before(async () => {
  gateway = await startGateway(UNITS);
  browser = await launchFirefox();
});

after(async () => {
  await browser?.close();
  await gateway?.stop();
});

const unitStatus = (name) => gateway.json('/api/v1/units/' + encodeURIComponent(name));
const tile = (name) => `.tile[data-unit="${name}"]`;
const framesDrawn = (page) => page.evaluate(() => (window.tarvoPanel ? window.tarvoPanel.framesDrawn : 0));

async function openFleet() {
  const opened = await openPage(browser);
  await opened.page.goto(gateway.base + '/');
  return opened;
}

describe('the gateway\'s pages in Firefox', () => {
  test('the fleet page shows every unit, connected, in order', async () => {
    const {context, page} = await openFleet();
    await waitFor(async () => (await textsOf(page, '.tile .name')).length === UNITS.length, 'a tile a unit');
    assert.deepEqual(await textsOf(page, '.tile .name'), UNITS);
    for (const name of UNITS)
      await waitFor(async () => /connected/.test(await textOf(page, tile(name) + ' .link')), name + ' connected');
    await context.close();
  });

  test('a unit that goes away turns lost, and connected again when it is back', async () => {
    const name = 'Studio B';
    await waitFor(async () => (await unitStatus(name)).link.state === 'connected', name + ' connected');
    const {context, page} = await openFleet();
    const link = tile(name) + ' .link';
    await waitFor(async () => /connected/.test(await textOf(page, link)), 'the tile connected');
    const unit = gateway.units.get(name);
    await unit.stop();
    await waitFor(async () => /\blost\b/.test(await classOf(page, tile(name))), 'the tile lost', LOST_LIMIT_MS);
    assert.match(await textOf(page, link), /^lost since /);
    await unit.start(); // on the same port
    await waitFor(async () => /connected/.test(await textOf(page, link)), 'the tile connected again', RETURN_LIMIT_MS);
    assert.doesNotMatch(await classOf(page, tile(name)), /\blost\b/);
    await context.close();
  });

  test('choosing a preset on the unit page puts it on air and the fleet page names it', async () => {
    const name = 'Studio A';
    const unit = gateway.units.get(name);
    const before = await waitFor(async () => {
      const p = (await unitStatus(name)).preset;
      return p?.name ? p : null;
    }, 'a preset on air');
    const {context, page} = await openPage(browser);
    await page.goto(gateway.base + '/unit/' + encodeURIComponent(name));
    await waitFor(async () => (await framesDrawn(page)) >= FIRST_FRAMES, 'the first frames');
    assert.equal(await page.$eval('#note', (n) => n.hidden), true, 'a local engineer works the panel');
    const controls = await page.$('#controls');
    const framesOnMenu = await framesDrawn(page);
    await clickBox(page, controls, PRESETS_BUTTON);
    // The preset page comes as new frames.
    await waitFor(async () => (await framesDrawn(page)) > framesOnMenu, 'the preset page drawn');
    const sent = unit.lines().length;
    await clickBox(page, controls, CHOOSE_BUTTON);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const line = await waitFor(() => unit.lines().slice(sent).find((l) => /^preset \d+$/.test(l)),
                               'a preset line at the unit');
    const chosen = Number(line.split(' ')[1]);
    assert.notEqual(chosen, before.number);
    const now = await waitFor(async () => {
      const p = (await unitStatus(name)).preset;
      return p && p.number === chosen ? p : null;
    }, 'the new preset in the status');
    assert.notEqual(now.name, before.name);
    const fleet = await context.newPage();
    await fleet.goto(gateway.base + '/');
    await waitFor(async () => ((await textOf(fleet, tile(name) + ' .preset')) || '').includes(now.name),
                  'the new preset on the fleet page');
    await context.close();
  });
});
