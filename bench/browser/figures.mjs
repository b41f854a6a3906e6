// The measured figures as the table's rows, against their targets.
import {row} from './report_table.mjs';

export const KEY_TO_PIXELS_MEDIAN_MS = 50;
export const STREAM_LIMIT_KB_PER_S = {1: 150, 2: 400};
export const ADDED_CPU_LIMIT_PERCENT = 10;
const BYTES_PER_KB = 1000;

const kB = (bytesPerSecond) => bytesPerSecond / BYTES_PER_KB;

export function panelRows(panel) {
  const rows = [];
  for (const [scale, {keys}] of Object.entries(panel.byScale)) {
    const presses = `${keys.count} presses` + (keys.unchanged ? `, ${keys.unchanged} changed nothing` : '');
    rows.push(row(`key to changed pixels, median, ${scale}x (${presses})`, keys.median, 'ms',
                  `< ${KEY_TO_PIXELS_MEDIAN_MS} ms`, (v) => v < KEY_TO_PIXELS_MEDIAN_MS));
    rows.push(row(`key to changed pixels, p90, ${scale}x`, keys.p90, 'ms', '(spread)'));
  }
  for (const [scale, {rate}] of Object.entries(panel.byScale)) {
    const limit = STREAM_LIMIT_KB_PER_S[scale];
    rows.push(row(`panel socket, one viewer, ${scale}x, meters moving`, kB(rate.bytesPerSecond), 'kB/s',
                  `< ${limit} kB/s`, (v) => v < limit));
    rows.push(row(`panel socket messages, one viewer, ${scale}x`, rate.messagesPerSecond, '/s', '(count)'));
    rows.push(row(`PNGs decoded, one viewer, ${scale}x`, panel.byScale[scale].picturesPerSecond, '/s', '(count)'));
  }
  const many = panel.manyViewers;
  rows.push(row('gateway CPU, unit connected, no viewer', panel.cpuNoViewer, '% of a core', '(baseline)'));
  rows.push(row('gateway CPU, 1 viewer at 2x', panel.oneViewer.cpu, '% of a core', '(raw)'));
  rows.push(row(`gateway CPU, ${many.viewers} viewers at 2x`, many.cpu, '% of a core', '(raw)'));
  rows.push(row('added by 1 viewer', panel.oneViewer.cpu - panel.cpuNoViewer, '% of a core', '(difference)'));
  rows.push(row(`added by ${many.viewers} viewers`, many.cpu - panel.cpuNoViewer, '% of a core',
                `< ${ADDED_CPU_LIMIT_PERCENT} % of a core`, (v) => v < ADDED_CPU_LIMIT_PERCENT));
  rows.push(row(`panel socket per viewer, ${many.viewers} viewers at 2x`, kB(many.bytesPerSecondPerViewer), 'kB/s',
                '(each gets the whole stream)'));
  rows.push(row(`PNGs decoded per viewer, ${many.viewers} viewers at 2x`, many.picturesPerSecondPerViewer, '/s',
                '(count)'));
  return rows;
}

export function fleetRows(fleet) {
  const {filter} = fleet;
  const presses = `${filter.count} presses` + (filter.unchanged ? `, ${filter.unchanged} changed nothing` : '');
  return [
    row(`fleet page feed, ${fleet.units} units`, kB(fleet.rate.bytesPerSecond), 'kB/s', '(figure)'),
    row(`fleet page feed messages, ${fleet.units} units`, fleet.rate.messagesPerSecond, '/s', '(count)'),
    row(`filter key to tiles changed, median (${presses})`, filter.median, 'ms', '(responsive)'),
    row('filter key to tiles changed, p90', filter.p90, 'ms', '(spread)'),
  ];
}
