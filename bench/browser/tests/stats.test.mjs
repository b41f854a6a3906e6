import {test} from 'node:test';
import assert from 'node:assert/strict';
import {median, percentile} from '../stats.mjs';

test('median and nearest-rank percentiles', () => {
  const cases = [
    {samples: [5], median: 5, p90: 5},
    {samples: [3, 1, 2], median: 2, p90: 3},
    {samples: [4, 1, 3, 2], median: 2.5, p90: 4},
    {samples: [10, 1, 9, 2, 8, 3, 7, 4, 6, 5], median: 5.5, p90: 9},
    {samples: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11], median: 6, p90: 10},
  ];
  for (const c of cases) {
    assert.equal(median(c.samples), c.median, `median of ${c.samples}`);
    assert.equal(percentile(c.samples, 90), c.p90, `p90 of ${c.samples}`);
  }
});

test('the samples are left in their order, and no samples give no figure', () => {
  const samples = [3, 1, 2];
  median(samples);
  percentile(samples, 50);
  assert.deepEqual(samples, [3, 1, 2]);
  assert.ok(Number.isNaN(median([])));
  assert.ok(Number.isNaN(percentile([], 90)));
});
