// Key presses at a person's pace, each timed by a page-side probe that
// notes when what the key changed appeared (window.__tarvoBench[probe]:
// presses, a list of {latencyMs}, and abandon(), which gives up a press
// that changed nothing).
import {pause, waitInPage} from './browser.mjs';
import {median, percentile} from './stats.mjs';

const CHANGE_LIMIT_MS = 5000;

// Presses keyOf(i) for i from 0 to presses - 1, each gapMs after the change
// of the one before was seen (or given up after changeLimitMs).
export async function timedPresses(page, probe, keyOf, presses, gapMs, changeLimitMs = CHANGE_LIMIT_MS) {
  const latencies = [];
  let unchanged = 0;
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press(keyOf(i));
    try {
      await waitInPage(page, ({probe, n}) => window.__tarvoBench[probe].presses.length > n,
                       {probe, n: latencies.length}, 'the change of key ' + keyOf(i), changeLimitMs);
      latencies.push(await page.evaluate((p) => window.__tarvoBench[p].presses.at(-1).latencyMs, probe));
    } catch {
      unchanged += 1;
      await page.evaluate((p) => window.__tarvoBench[p].abandon(), probe);
    }
    await pause(gapMs);
  }
  return {median: median(latencies), p90: percentile(latencies, 90), count: latencies.length, unchanged};
}
