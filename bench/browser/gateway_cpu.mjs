// The gateway process's CPU while the unit reports and viewers watch: with
// no viewer, one, and many (all at one scale, pages of one browser).
import {pause} from './browser.mjs';
import {openViewers} from './panel_page.mjs';
import {cpuSeconds, percentOfOneCore} from './process_cpu.mjs';

// The gateway's CPU over seconds after settleMs, in % of one core.
export async function gatewayCpuPercent(pid, settleMs, seconds) {
  await pause(settleMs);
  const before = cpuSeconds(pid);
  const started = performance.now();
  await pause(seconds * 1000);
  const after = cpuSeconds(pid);
  return percentOfOneCore(before, after, (performance.now() - started) / 1000);
}

// {none, one, many}: the gateway's CPU with no viewer of the unit, with one
// viewer and with many, each measured over seconds after settleMs.
export async function gatewayCpuByViewers(browser, site, unit, {scale, many, settleMs, seconds}) {
  const result = {none: await gatewayCpuPercent(site.gatewayPid, settleMs, seconds)};
  for (const [key, viewers] of [['one', 1], ['many', many]]) {
    const {context} = await openViewers(browser, site.base, unit, scale, viewers);
    result[key] = await gatewayCpuPercent(site.gatewayPid, settleMs, seconds);
    await context.close();
  }
  return result;
}
