// Starting the site's programs: one that cannot start is reported at once,
// with its reason, and the others are ended.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {startSite} from '../programs.mjs';

const METER_MS = 33;

test('a program that cannot start is reported with its reason', {timeout: 30000}, async () => {
  const unitSim = process.env.TARVO_UNIT_SIM;
  if (!unitSim) throw new Error('TARVO_UNIT_SIM names the simulated unit');
  const cases = [
    {name: 'no such unit program', programs: {gateway: '/bin/true', unitSim: '/nonexistent/tarvo-unit-sim'},
     error: /the simulated unit U could not be started: .*ENOENT/},
    {name: 'a unit program that ends', programs: {gateway: '/bin/true', unitSim: '/bin/false'},
     error: /the simulated unit U ended with 1/},
    {name: 'no such gateway', programs: {gateway: '/nonexistent/tarvo-gateway', unitSim},
     error: /the gateway could not be started: .*ENOENT/},
  ];
  for (const c of cases) await assert.rejects(startSite(c.programs, ['U'], METER_MS), c.error, c.name);
});
