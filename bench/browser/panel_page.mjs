// One unit's panel page in the browser, instrumented, and what is measured
// on it: key presses to changed pixels, and what its panel socket receives.
import {browserContext, pause, probedPage, waitInPage} from './browser.mjs';
import {median, percentile} from './stats.mjs';

const PANES = ['meters', 'controls'];
const FIRST_FRAMES_LIMIT_MS = 30000;
const CHANGE_LIMIT_MS = 5000;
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

// Key presses spaced gapMs apart after each change is seen, alternately
// forward and back. Resolves with the latencies (ms, key release to the
// first draw on the controls canvas that changed pixels), and the presses
// that changed nothing within CHANGE_LIMIT_MS.
export async function keyToPixels(page, presses, gapMs) {
  await page.evaluate(() => window.__tarvoBench.watchCanvas('controls'));
  const latencies = [];
  let unchanged = 0;
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press(i % 2 === 0 ? FORWARD_KEY : BACKWARD_KEY);
    try {
      await waitInPage(page, (n) => window.__tarvoBench.canvas.presses.length > n, latencies.length,
                       'a changed canvas', CHANGE_LIMIT_MS);
      latencies.push(await page.evaluate(() => window.__tarvoBench.canvas.presses.at(-1).latencyMs));
    } catch {
      unchanged += 1;
      await page.evaluate(() => window.__tarvoBench.abandonPress());
    }
    await pause(gapMs);
  }
  return {latencies, unchanged};
}

export function summarise(latencies) {
  return {median: median(latencies), p90: percentile(latencies, 90), count: latencies.length};
}

// What the panel sockets of pages received over seconds, after settleMs:
// bytes and messages a second, summed over the pages.
export async function panelStreamRate(pages, settleMs, seconds) {
  await pause(settleMs);
  const read = () => Promise.all(pages.map((p) => p.evaluate((part) => window.__tarvoBench.received(part),
                                                               PANEL_SOCKET)));
  const before = await read();
  await pause(seconds * 1000);
  const after = await read();
  let bytes = 0;
  let messages = 0;
  let ms = 0;
  after.forEach((a, i) => {
    const b = before[i];
    bytes += a.binaryBytes + a.textBytes - b.binaryBytes - b.textBytes;
    messages += a.binaryMessages + a.textMessages - b.binaryMessages - b.textMessages;
    ms += a.at - b.at;
  });
  const perPageSeconds = ms / pages.length / 1000;
  return {bytesPerSecond: bytes / perPageSeconds, messagesPerSecond: messages / perPageSeconds};
}

// A context at deviceScaleFactor scale holding viewers pages of the unit.
export async function openViewers(browser, base, unit, scale, viewers) {
  const context = await browserContext(browser, scale);
  const pages = [];
  for (let i = 0; i < viewers; ++i) pages.push(await openPanel(context, base, unit));
  return {context, pages};
}
