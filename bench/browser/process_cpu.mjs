// The CPU a process has used, from /proc/PID/stat: utime + stime of all its
// threads, which the kernel counts in clock ticks.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';

const UTIME_FIELD = 14; // field numbers as proc(5) counts them, from 1
const STIME_FIELD = 15;
const FIRST_FIELD_AFTER_NAME = 3;

let ticksPerSecond = 0;
function clockTicksPerSecond() {
  if (!ticksPerSecond) ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}).trim());
  return ticksPerSecond;
}

// Clock ticks of CPU in the text of a stat file. The program's name (field
// 2, in parentheses) may hold spaces and parentheses: fields count from its end.
export function cpuTicksOfStat(text) {
  const close = text.lastIndexOf(')');
  if (close < 0) throw new Error('not a stat line: ' + text.slice(0, 80));
  const rest = text.slice(close + 1).trim().split(/\s+/);
  const field = (n) => Number(rest[n - FIRST_FIELD_AFTER_NAME]);
  const ticks = field(UTIME_FIELD) + field(STIME_FIELD);
  if (!Number.isInteger(ticks)) throw new Error('a stat line without utime and stime: ' + text.slice(0, 80));
  return ticks;
}

export function cpuSeconds(pid) {
  return cpuTicksOfStat(readFileSync(`/proc/${pid}/stat`, 'utf8')) / clockTicksPerSecond();
}

// The share of one core a process used between two readings of cpuSeconds,
// in percent.
export function percentOfOneCore(cpuBefore, cpuAfter, seconds) {
  return ((cpuAfter - cpuBefore) * 100) / seconds;
}
