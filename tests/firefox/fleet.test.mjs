// The fleet page in Firefox against the fleet feed of 200 fake units and
// Studio A (the web test server): its filter, sort and alarm controls worked
// by pointer and keys.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {startServer, waitFor} from '../browser/support/test_server.mjs';
import {launchFirefox, openPage} from './support/firefox.mjs';
import {textOf, textsOf} from './support/page_text.mjs';

const FAKE_UNITS = 200;
const LOST_UNIT = 'Unit 005';
const SILENT_UNITS = Math.floor(FAKE_UNITS / 7); // every seventh fake unit's output is silent

let server;
let browser;

before(async () => {
  server = await startServer(['--fleet', String(FAKE_UNITS)]);
  browser = await launchFirefox();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const visibleTiles = (page) => page.$$eval('.tile:not([hidden])', (tiles) => tiles.length);
const firstTileAlarms = (page) => page.$$eval('.tile:first-child .alarms li', (items) => items.length);

async function typeFilter(page, text) {
  await page.click('#filter', {count: 3});
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

describe('the fleet page in Firefox', () => {
  test('filters by name and by alarm, sorts alarms first, shows only those with alarms', async () => {
    const {context, page} = await openPage(browser);
    await page.goto(server.base + '/');
    await waitFor(async () => (await textsOf(page, '.tile .name')).length === FAKE_UNITS + 1, 'every tile');
    const names = await textsOf(page, '.tile .name');
    assert.deepEqual(names, [...names].sort((a, b) => a.localeCompare(b)));
    await fetch(server.base + '/test/lose/' + encodeURIComponent(LOST_UNIT), {method: 'POST'});
    await waitFor(async () => /^lost since /.test(await textOf(page, `.tile[data-unit="${LOST_UNIT}"] .link`)),
                  'the lost unit');
    const steps = [
      {what: 'a name', act: () => typeFilter(page, 'Unit 01'), visible: 10},
      {what: 'an alarm', act: () => typeFilter(page, 'output_silent'), visible: SILENT_UNITS},
      {what: 'no filter', act: () => typeFilter(page, ''), visible: FAKE_UNITS + 1},
      {what: 'only with alarms', act: () => page.click('#alarmsOnly'), visible: SILENT_UNITS + 1},
    ];
    for (const {what, act, visible} of steps) {
      await act();
      await waitFor(async () => (await visibleTiles(page)) === visible, `${visible} tiles for ${what}`);
    }
    assert.equal(await firstTileAlarms(page), 0, 'a unit without alarms is first by name');
    await page.focus('#sort');
    await page.keyboard.press('ArrowDown'); // alarms first
    await waitFor(async () => (await firstTileAlarms(page)) > 0, 'a unit with an alarm first');
    await context.close();
  });
});
