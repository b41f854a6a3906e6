import {test} from 'node:test';
import assert from 'node:assert/strict';
import {formatTable, row} from '../report_table.mjs';
import {fleetUnitNames} from '../fleet_bench.mjs';
import {benchOptions} from '../bench_options.mjs';

const PROGRAMS = {TARVO_GATEWAY: '/g', TARVO_UNIT_SIM: '/s'};

test('a row\'s verdict against its target', () => {
  const below = (v) => v < 50;
  const cases = [
    {value: 49.9, meets: below, measured: '49.9 ms', verdict: 'met'},
    {value: 50, meets: below, measured: '50.0 ms', verdict: 'MISSED'},
    {value: 12, meets: undefined, measured: '12.0 ms', verdict: '-'},
    {value: NaN, meets: below, measured: 'not measured', verdict: '-'},
    {value: undefined, meets: below, measured: 'not measured', verdict: '-'},
  ];
  for (const c of cases) {
    const [, measured, , verdict] = row('key', c.value, 'ms', '< 50 ms', c.meets);
    assert.deepEqual([measured, verdict], [c.measured, c.verdict], String(c.value));
  }
});

test('the table\'s columns line up', () => {
  const lines = formatTable([row('a long figure name', 1, 'ms', 't'), row('b', 123.456, 'kB/s', 'target')]).split('\n');
  assert.equal(lines.length, 4);
  const bars = (line) => [...line].flatMap((ch, i) => (ch === '|' ? [i] : []));
  for (const line of lines) assert.deepEqual(bars(line), bars(lines[0]), line);
  assert.match(lines[3], /\| 123\.5 kB\/s \|/);
});

test('the fleet\'s unit names sort as numbered', () => {
  const names = fleetUnitNames(50);
  assert.equal(names.length, 50);
  assert.equal(names[0], 'Unit 01');
  assert.equal(names[49], 'Unit 50');
  assert.deepEqual([...names].sort(), names);
  assert.ok(names.some((n) => !n.includes('7')) && names.some((n) => n.includes('7')));
});

test('options: defaults, given values and refusals', () => {
  const defaults = benchOptions([], PROGRAMS);
  assert.deepEqual([defaults.presses, defaults.gapMs, defaults.seconds, defaults.viewers, defaults.fleetUnits,
                    defaults.meterMs], [60, 250, 20, 20, 50, 33]);
  assert.equal(defaults.programs.chromium, '/usr/bin/chromium');
  const given = benchOptions(['--presses', '10', '--fleet-units', '0', '--gap-ms', '300'], PROGRAMS);
  assert.deepEqual([given.presses, given.fleetUnits, given.gapMs], [10, 0, 300]);
  const refused = [['--presses', '1'], ['--gap-ms', '100'], ['--seconds', 'x'], ['--viewers', '2.5'], ['--meter-ms', '4'],
                   ['--nonsense']];
  for (const args of refused) assert.throws(() => benchOptions(args, PROGRAMS), args.join(' '));
  assert.throws(() => benchOptions([], {}), /TARVO_GATEWAY/);
});
