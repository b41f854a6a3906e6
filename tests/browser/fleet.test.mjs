// The fleet page in chromium against the fleet feed of 200 fake units and Studio A.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {launchBrowser, startServer, waitFor} from './support/server.mjs';

const FAKE_UNITS = 200;

let server;
let browser;
let page;

before(async () => {
  server = await startServer(['--fleet', String(FAKE_UNITS)]);
  browser = await launchBrowser();
  page = await (await browser.newContext()).newPage();
  await page.goto(server.base + '/');
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const visibleTiles = () => page.locator('.tile:not([hidden])');

describe('the fleet page', () => {
  test('shows one tile a unit, sorted by name, each a link to its panel', async () => {
    await waitFor(async () => (await page.locator('.tile').count()) === FAKE_UNITS + 1, 'every tile');
    const names = await page.locator('.tile .name').allTextContents();
    assert.deepEqual(names, [...names].sort((a, b) => a.localeCompare(b)));
    const studio = page.locator('.tile[data-unit="Studio A"]');
    assert.equal(await studio.getAttribute('href'), '/unit/Studio%20A');
    await waitFor(async () => (await studio.locator('.preset').textContent()).includes('Preset:'), 'its preset');
    assert.match(await page.locator('.tile[data-unit="Unit 001"] .link').textContent(), /connected/);
  });

  test('shows a lost link with its time and reason, and its alarm', async () => {
    const tile = page.locator('.tile[data-unit="Unit 005"]');
    await tile.waitFor();
    await fetch(server.base + '/test/lose/Unit%20005', {method: 'POST'});
    await waitFor(async () => (await tile.getAttribute('class')).includes('lost'), 'the tile marked lost');
    assert.equal(await tile.locator('.link').textContent(), 'lost since 2026-12-31T18:05:00Z (no answer)');
    assert.match(await tile.locator('.alarms li').first().textContent(), /^link_down/);
    const colour = await tile.locator('.alarms li').first().evaluate((li) => getComputedStyle(li).color);
    const plain = await tile.locator('.name').evaluate((n) => getComputedStyle(n).color);
    assert.notEqual(colour, plain, 'the alarm is not in colour');
  });

  test('filters by name and by alarm, and sorts alarms first', async () => {
    await page.fill('#filter', 'Unit 01');
    await waitFor(async () => (await visibleTiles().count()) === 10, 'ten tiles for "Unit 01"');
    await page.fill('#filter', 'output_silent');
    const silent = Math.floor(FAKE_UNITS / 7);
    const alarmed = silent + 1; // and the unit whose link was lost
    await waitFor(async () => (await visibleTiles().count()) === silent, 'the silent units');
    await page.fill('#filter', '');
    await page.selectOption('#sort', 'alarms');
    await waitFor(async () => (await page.locator('.tile').first().locator('.alarms li').count()) > 0,
                  'a unit with an alarm first');
    await page.check('#alarmsOnly');
    await waitFor(async () => (await visibleTiles().count()) === alarmed, 'only units with alarms');
  });
});
