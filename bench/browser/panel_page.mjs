// One unit's panel page in the browser, instrumented, and what is measured
// on it: key presses to changed pixels, and what its panel socket receives.
import {browserContext, probedPage, waitInPage} from './browser.mjs';
import {socketRate} from './socket_rate.mjs';
import {timedPresses} from './timed_presses.mjs';

const PANES = ['meters', 'controls'];
const FIRST_FRAMES_LIMIT_MS = 30000;
// Keys that move the focus between the main menu's entries: each press
// changes what the controls pane shows.
const FORWARD_KEY = 'PageDown';
const BACKWARD_KEY = 'PageUp';
const PANEL_SOCKET = '/panel';

export function panelUrl(base, unit) {
  return `${base}/unit/${encodeURIComponent(unit)}`;
}

export const PANEL_PROBES = ['socket', 'canvas'];

// Shows the unit's panel on page and waits until both panes have been drawn.
export async function gotoPanel(page, base, unit) {
  await page.goto(panelUrl(base, unit));
  await waitInPage(page, (panes) => panes.every((id) => window.__tarvoBench.drawsOn(id) > 0), PANES,
                   'the panel\'s first frames', FIRST_FRAMES_LIMIT_MS);
}

// A new page of context with the probes, showing the unit's panel.
export async function openPanel(context, base, unit) {
  const page = await probedPage(context, PANEL_PROBES);
  await gotoPanel(page, base, unit);
  return page;
}

// Page Down and Page Up in turn, gapMs apart after each change is seen:
// the latencies (ms, key release to the first draw on the controls canvas
// that changed pixels) summed up, and the presses that changed nothing.
export async function keyToPixels(page, presses, gapMs) {
  await page.evaluate(() => window.__tarvoBench.watchCanvas('controls'));
  return timedPresses(page, 'canvas', (i) => (i % 2 === 0 ? FORWARD_KEY : BACKWARD_KEY), presses, gapMs);
}

// Bytes and messages a second of the panel sockets of pages.
export function panelStreamRate(pages, settleMs, seconds) {
  return socketRate(pages, PANEL_SOCKET, settleMs, seconds);
}

// A context at deviceScaleFactor scale holding viewers pages of the unit.
export async function openViewers(browser, base, unit, scale, viewers) {
  const context = await browserContext(browser, scale);
  const pages = [];
  for (let i = 0; i < viewers; ++i) pages.push(await openPanel(context, base, unit));
  return {context, pages};
}
