import {test} from 'node:test';
import assert from 'node:assert/strict';
import {cpuSeconds, cpuTicksOfStat, percentOfOneCore} from '../process_cpu.mjs';

// Fields 3 to 15 after the name: state, ppid, pgrp, session, tty, tpgid,
// flags, minflt, cminflt, majflt, cmajflt, utime, stime; then the rest.
const statLine = (name, utime, stime) => `4242 (${name}) S 1 4242 4242 0 -1 4194560 100 0 0 0 ${utime} ${stime} 0 0 20 0 9\n`;

test('utime and stime are read after the name, whatever the name holds', () => {
  const cases = [
    {name: 'tarvo-gateway', utime: 150, stime: 25},
    {name: 'a name with spaces', utime: 7, stime: 0},
    {name: 'odd) 1 2 3 (name', utime: 0, stime: 12},
    {name: '))', utime: 123456, stime: 654321},
  ];
  for (const c of cases) assert.equal(cpuTicksOfStat(statLine(c.name, c.utime, c.stime)), c.utime + c.stime, c.name);
});

test('a line that is no stat line is refused', () => {
  for (const text of ['', 'no name here', '1 (short) S 1']) assert.throws(() => cpuTicksOfStat(text), text);
});

test('a real process\'s reading agrees with what the process counts itself', () => {
  const TICK_SLACK_SECONDS = 0.05; // a few clock ticks of 10 ms
  const WORK_SECONDS = 0.3;
  const ownSeconds = () => {
    const u = process.cpuUsage();
    return (u.user + u.system) / 1e6;
  };
  const start = ownSeconds();
  // Asking for the process's own usage again and again keeps it busy.
  while (ownSeconds() - start < WORK_SECONDS);
  const own = ownSeconds();
  const read = cpuSeconds(process.pid);
  assert.ok(Math.abs(read - own) < TICK_SLACK_SECONDS, `read ${read} s, the process counts ${own} s`);
});

test('percent of one core', () => {
  assert.equal(percentOfOneCore(1.0, 1.5, 10), 5);
  assert.equal(percentOfOneCore(2.0, 4.0, 2), 100);
});
