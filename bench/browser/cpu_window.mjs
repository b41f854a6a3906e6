// A process's CPU over a window of time.
import {pause} from './browser.mjs';
import {cpuSeconds, percentOfOneCore} from './process_cpu.mjs';

// The process's CPU over seconds after settleMs, in % of one core.
export async function cpuPercentOver(pid, settleMs, seconds) {
  await pause(settleMs);
  const before = cpuSeconds(pid);
  const started = performance.now();
  await pause(seconds * 1000);
  const after = cpuSeconds(pid);
  return percentOfOneCore(before, after, (performance.now() - started) / 1000);
}
