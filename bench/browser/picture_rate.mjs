// The PNGs the panel pages decoded a second, per page, over a window: the
// page counts them in window.tarvoPanel.picturesDecoded (a page without
// that count decodes one PNG per rectangle it draws, framesDrawn).
import {pause} from './browser.mjs';

const read = (pages) => Promise.all(pages.map((p) => p.evaluate(() => {
  const panel = window.tarvoPanel;
  return {pictures: panel.picturesDecoded ?? panel.framesDrawn, at: performance.now()};
})));

// Waits settleMs, then counts over seconds; the mean over the pages.
export async function pictureRate(pages, settleMs, seconds) {
  await pause(settleMs);
  const before = await read(pages);
  await pause(seconds * 1000);
  const after = await read(pages);
  const perPage = after.map((a, i) => (a.pictures - before[i].pictures) / ((a.at - before[i].at) / 1000));
  return perPage.reduce((sum, v) => sum + v, 0) / pages.length;
}
