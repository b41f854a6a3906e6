// What the sockets of pages whose URL holds a part received over a window,
// from the socket probe's counts: bytes and messages a second, summed over
// the pages.
import {pause} from './browser.mjs';

const read = (pages, part) => Promise.all(pages.map((p) => p.evaluate((s) => window.__tarvoBench.received(s), part)));

// Waits settleMs, then counts over seconds.
export async function socketRate(pages, part, settleMs, seconds) {
  await pause(settleMs);
  const before = await read(pages, part);
  await pause(seconds * 1000);
  const after = await read(pages, part);
  let bytes = 0;
  let messages = 0;
  let ms = 0;
  after.forEach((a, i) => {
    const b = before[i];
    bytes += a.binaryBytes + a.textBytes - b.binaryBytes - b.textBytes;
    messages += a.binaryMessages + a.textMessages - b.binaryMessages - b.textMessages;
    ms += a.at - b.at;
  });
  const windowSeconds = ms / pages.length / 1000;
  return {bytesPerSecond: bytes / windowSeconds, messagesPerSecond: messages / windowSeconds};
}
