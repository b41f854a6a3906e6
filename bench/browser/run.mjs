// The gateway's web pages measured in a real chromium on loopback: prints
// the machine, then one table (figure, measured, target, verdict).
import {writeFileSync} from 'node:fs';
import {cpus, loadavg} from 'node:os';
import {benchOptions, USAGE} from './bench_options.mjs';
import {launchBrowser} from './browser.mjs';
import {fleetRows, panelRows} from './figures.mjs';
import {measureFleet} from './fleet_bench.mjs';
import {measurePanel} from './panel_bench.mjs';
import {formatTable} from './report_table.mjs';

const load = () => loadavg().map((v) => v.toFixed(2)).join(', ');

async function main() {
  const options = benchOptions(process.argv.slice(2), process.env);
  if (options.help) {
    console.log(USAGE);
    return;
  }
  const started = {date: new Date().toISOString(), load: load()};
  const browser = await launchBrowser(options.programs.chromium);
  const results = {};
  try {
    results.panel = await measurePanel(browser, options);
    if (options.fleetUnits > 0) results.fleet = await measureFleet(browser, options);
    results.machine = {...started, cores: cpus().length, loadAtEnd: load(), chromium: browser.version()};
  } finally {
    await browser.close();
  }
  const m = results.machine;
  console.log(`${m.date}, ${m.cores} cores, load average ${m.load} at the start and ${m.loadAtEnd} at the end, ` +
              `chromium ${m.chromium}`);
  console.log(`meter reports every ${options.meterMs} ms, ${options.presses} presses ${options.gapMs} ms apart, ` +
              `windows of ${options.seconds} s after ${options.settleMs} ms`);
  console.log('');
  const rows = panelRows(results.panel);
  if (results.fleet) rows.push(...fleetRows(results.fleet));
  console.log(formatTable(rows));
  if (options.json) writeFileSync(options.json, JSON.stringify(results, null, 2) + '\n');
}

main().catch((err) => {
  console.error('browser bench: ' + (err.stack || err.message));
  process.exitCode = 1;
});
