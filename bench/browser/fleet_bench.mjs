// The fleet page's figures: many simulated units behind the real gateway.
import {fleetStreamRate, filterToTiles, openFleet} from './fleet_page.mjs';
import {startSite, waitConnected} from './programs.mjs';

// Typed into the filter field and taken out again: it is in the names of a
// tenth of the units, so each press hides or shows the others.
const FILTER_KEY = '7';

export function fleetUnitNames(count) {
  const digits = String(count).length;
  return Array.from({length: count}, (_, i) => 'Unit ' + String(i + 1).padStart(digits, '0'));
}

export async function measureFleet(browser, options) {
  const names = fleetUnitNames(options.fleetUnits);
  const site = await startSite(options.programs, names, options.meterMs);
  try {
    await waitConnected(site.base, names);
    const {context, page} = await openFleet(browser, site.base, names.length);
    try {
      const rate = await fleetStreamRate(page, options.settleMs, options.seconds);
      const filter = await filterToTiles(page, FILTER_KEY, options.presses, options.gapMs);
      return {units: names.length, rate, filter};
    } finally {
      await context.close();
    }
  } finally {
    await site.stop();
  }
}
