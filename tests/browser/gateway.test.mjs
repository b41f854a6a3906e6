// The pages as the real tarvo-gateway serves them, with simulated units.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {launchBrowser, waitFor} from './support/server.mjs';
import {startGateway} from './support/gateway.mjs';

const UNITS = ['Studio A', 'Studio B', 'Transmitter North'];
// A unit that went away is shown lost within this long.
const LOST_LIMIT_MS = 6000;
const RETURN_LIMIT_MS = 30000;
const PANE_WIDTH = 320;
// Boxes of the panel's controls (pane pixels): the main menu's Presets
// button and the preset page's button that takes a preset from the list.
const PRESETS_BUTTON = {x: 56, y: 92, width: 96, height: 18};
const CHOOSE_BUTTON = {x: 20, y: 40, width: 100, height: 20};

let gateway;
let browser;

before(async () => {
  gateway = await startGateway(UNITS);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await gateway?.stop();
});

async function clickBox(page, box) {
  const canvas = page.locator('#controls');
  const shown = await canvas.boundingBox();
  const per = shown.width / PANE_WIDTH;
  await canvas.click({position: {x: (box.x + box.width / 2) * per, y: (box.y + box.height / 2) * per}});
}

const linkState = async (name) => (await gateway.json('/api/v1/units/' + encodeURIComponent(name))).link.state;

describe('the gateway\'s pages', () => {
  test('the fleet page shows every unit, connected', async () => {
    const page = await (await browser.newContext()).newPage();
    await page.goto(gateway.base + '/');
    await waitFor(async () => (await page.locator('.tile').count()) === UNITS.length, 'a tile a unit');
    assert.deepEqual(await page.locator('.tile .name').allTextContents(), UNITS);
    for (const name of UNITS) {
      const tile = page.locator(`.tile[data-unit="${name}"]`);
      await waitFor(async () => /connected/.test(await tile.locator('.link').textContent()), name + ' connected');
    }
    await page.context().close();
  });

  test('a unit that goes away turns lost, and connected again when it is back', async () => {
    const name = 'Studio B';
    await waitFor(async () => (await linkState(name)) === 'connected', name + ' connected');
    const page = await (await browser.newContext()).newPage();
    await page.goto(gateway.base + '/');
    const tile = page.locator(`.tile[data-unit="${name}"]`);
    await waitFor(async () => /connected/.test(await tile.locator('.link').textContent()), 'the tile connected');
    const unit = gateway.units.get(name);
    await unit.stop();
    await waitFor(async () => (await tile.getAttribute('class')).includes('lost'), 'the tile lost', LOST_LIMIT_MS);
    assert.match(await tile.locator('.link').textContent(), /^lost since /);
    await unit.start(); // on the same port
    await waitFor(async () => /connected/.test(await tile.locator('.link').textContent()), 'the tile connected again',
                  RETURN_LIMIT_MS);
    assert.ok(!(await tile.getAttribute('class')).includes('lost'));
    await page.context().close();
  });

  test('choosing a preset on the unit page puts it on air', async () => {
    const name = 'Studio A';
    const unit = gateway.units.get(name);
    await waitFor(async () => (await gateway.json('/api/v1/units/Studio%20A')).preset?.name, 'a preset on air');
    const before = (await gateway.json('/api/v1/units/Studio%20A')).preset;
    const context = await browser.newContext({viewport: {width: 900, height: 700}});
    const page = await context.newPage();
    await page.goto(gateway.base + '/unit/Studio%20A');
    await waitFor(() => page.evaluate(() => window.tarvoPanel && window.tarvoPanel.framesDrawn >= 2), 'the first frames');
    assert.equal(await page.locator('#note').isHidden(), true, 'a local engineer works the panel');
    const framesOnMenu = await page.evaluate(() => window.tarvoPanel.framesDrawn);
    await clickBox(page, PRESETS_BUTTON);
    // The preset page comes as new frames.
    await waitFor(async () => (await page.evaluate(() => window.tarvoPanel.framesDrawn)) > framesOnMenu,
                  'the preset page drawn');
    const sent = unit.lines().length;
    await clickBox(page, CHOOSE_BUTTON);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const line = await waitFor(() => unit.lines().slice(sent).find((l) => /^preset \d+$/.test(l)),
                               'a preset line at the unit');
    const chosen = Number(line.split(' ')[1]);
    assert.notEqual(chosen, before.number);
    const now = await waitFor(async () => {
      const p = (await gateway.json('/api/v1/units/Studio%20A')).preset;
      return p && p.number === chosen ? p : null;
    }, 'the new preset in the status');
    assert.notEqual(now.name, before.name);
    // The fleet page names the preset now on air.
    const fleet = await context.newPage();
    await fleet.goto(gateway.base + '/');
    const tile = fleet.locator('.tile[data-unit="Studio A"] .preset');
    await waitFor(async () => (await tile.textContent()).includes(now.name), 'the new preset on the fleet page');
    await context.close();
  });
});
