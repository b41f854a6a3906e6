// The panel's figures: one simulated unit behind the real gateway, its page
// in chromium at 1x and 2x, then many viewers of it.
import {browserContext} from './browser.mjs';
import {cpuPercentOver} from './cpu_window.mjs';
import {keyToPixels, openPanel, openViewers, panelStreamRate} from './panel_page.mjs';
import {pictureRate} from './picture_rate.mjs';
import {startSite, waitConnected} from './programs.mjs';

const UNIT = 'Studio A';
const SCALES = [1, 2];
const MANY_VIEWERS_SCALE = 2;

async function oneViewer(browser, base, scale, options) {
  const context = await browserContext(browser, scale);
  try {
    const page = await openPanel(context, base, UNIT);
    const keys = await keyToPixels(page, options.presses, options.gapMs);
    // An even number of presses leaves the focus where it was: the main menu.
    if (options.presses % 2) await page.keyboard.press('PageUp');
    const [rate, pictures] = await Promise.all([panelStreamRate([page], options.settleMs, options.seconds),
                                                pictureRate([page], options.settleMs, options.seconds)]);
    return {keys, rate, picturesPerSecond: pictures};
  } finally {
    await context.close();
  }
}

async function withViewers(browser, site, viewers, options) {
  const {context, pages} = await openViewers(browser, site.base, UNIT, MANY_VIEWERS_SCALE, viewers);
  try {
    const [cpu, rate, pictures] = await Promise.all([
      cpuPercentOver(site.gatewayPid, options.settleMs, options.seconds),
      panelStreamRate(pages, options.settleMs, options.seconds),
      pictureRate(pages, options.settleMs, options.seconds)]);
    return {cpu, bytesPerSecondPerViewer: rate.bytesPerSecond / viewers, picturesPerSecondPerViewer: pictures};
  } finally {
    await context.close();
  }
}

export async function measurePanel(browser, options) {
  const site = await startSite(options.programs, [UNIT], options.meterMs);
  try {
    await waitConnected(site.base, [UNIT]);
    const result = {byScale: {}};
    for (const scale of SCALES) result.byScale[scale] = await oneViewer(browser, site.base, scale, options);
    result.cpuNoViewer = await cpuPercentOver(site.gatewayPid, options.settleMs, options.seconds);
    result.oneViewer = await withViewers(browser, site, 1, options);
    result.manyViewers = {viewers: options.viewers, ...(await withViewers(browser, site, options.viewers, options))};
    return result;
  } finally {
    await site.stop();
  }
}
