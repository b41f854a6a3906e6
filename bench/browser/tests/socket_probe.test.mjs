// The socket instrument on the real gateway's panel page: what it counts
// is what the browser's own network layer saw on the same socket, message
// for message and byte for byte (read when the socket has closed, so that
// both have seen everything).
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {browserContext, probedPage} from '../browser.mjs';
import {gotoPanel, PANEL_PROBES} from '../panel_page.mjs';
import {startSite, waitConnected} from '../programs.mjs';
import {testBrowser} from './probe_page.mjs';

const UNIT = 'Probe Unit';
const METER_MS = 33;
const FRAMES_BEFORE_STOP = 30;
const PANEL_SOCKET = '/panel';
const TEXT_OPCODE = 1;
const BINARY_OPCODE = 2;

function programs() {
  const gateway = process.env.TARVO_GATEWAY;
  const unitSim = process.env.TARVO_UNIT_SIM;
  if (!gateway || !unitSim) throw new Error('TARVO_GATEWAY and TARVO_UNIT_SIM name the programs');
  return {gateway, unitSim};
}

let browser;
let site;
before(async () => {
  browser = await testBrowser();
  site = await startSite(programs(), [UNIT], METER_MS);
  await waitConnected(site.base, [UNIT]);
});
after(async () => {
  await browser?.close();
  await site?.stop();
});

// The network layer's count of the frames received on sockets whose URL
// holds part, and when the first of them closed.
function networkCounts(cdp, part) {
  const urls = new Map();
  const counts = {binaryMessages: 0, binaryBytes: 0, textMessages: 0, textBytes: 0, closed: null};
  counts.closed = new Promise((resolve) => {
    cdp.on('Network.webSocketClosed', (e) => { if (urls.get(e.requestId)?.includes(part)) resolve(); });
  });
  cdp.on('Network.webSocketCreated', (e) => urls.set(e.requestId, e.url));
  cdp.on('Network.webSocketFrameReceived', (e) => {
    if (!urls.get(e.requestId)?.includes(part)) return;
    if (e.response.opcode === BINARY_OPCODE) {
      counts.binaryMessages += 1;
      counts.binaryBytes += Buffer.from(e.response.payloadData, 'base64').length;
    } else if (e.response.opcode === TEXT_OPCODE) {
      counts.textMessages += 1;
      counts.textBytes += Buffer.byteLength(e.response.payloadData, 'utf8');
    }
  });
  return counts;
}

test('the panel socket\'s messages and bytes as the browser received them', async () => {
  const context = await browserContext(browser, 2);
  const page = await probedPage(context, PANEL_PROBES);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const network = networkCounts(cdp, PANEL_SOCKET);
  await gotoPanel(page, site.base, UNIT);
  // A message may carry several patches: count messages, not draws.
  await page.waitForFunction(([part, n]) => window.__tarvoBench.received(part).binaryMessages >= n,
    [PANEL_SOCKET, FRAMES_BEFORE_STOP]);
  await site.stop(); // the socket closes: nothing more comes
  await network.closed;
  await page.waitForFunction((part) => window.__tarvoBench.received(part).closed >= 1, PANEL_SOCKET);
  const probed = await page.evaluate((part) => window.__tarvoBench.received(part), PANEL_SOCKET);
  assert.ok(network.binaryMessages >= FRAMES_BEFORE_STOP, `${network.binaryMessages} binary messages`);
  for (const key of ['binaryMessages', 'binaryBytes', 'textMessages', 'textBytes'])
    assert.equal(probed[key], network[key], key);
  await context.close();
});
