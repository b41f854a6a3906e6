// The real programs the benchmark measures: simulated units (tarvo-unit-sim)
// and one tarvo-gateway watching them, all on loopback, in a private folder
// that is removed when they stop.
import {spawn} from 'node:child_process';
import {chmodSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const STARTUP_LIMIT_MS = 60000;
const UNIT_PASSWORD = 'tarvo'; // the simulated unit's own password
const UNIT_LISTENING = /listening on [\d.]+:(\d+)/;
const GATEWAY_LISTENING = /listening on (http:\/\/[^\s]+?)\/?\s/;

// Runs a program and resolves with the first match of pattern in its stdout.
function startAndRead(path, args, pattern, what) {
  const child = spawn(path, args, {stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}});
  const found = new Promise((resolve, reject) => {
    let seen = '';
    let errors = '';
    const limit = setTimeout(() => reject(new Error(`${what} did not start within ${STARTUP_LIMIT_MS} ms ` +
                                                    `(stdout: ${JSON.stringify(seen)}, stderr: ${JSON.stringify(errors)})`)),
                             STARTUP_LIMIT_MS);
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = pattern.exec(seen);
      if (m) {
        clearTimeout(limit);
        resolve(m[1]);
      }
    });
    child.stderr.on('data', (chunk) => { errors = (errors + chunk).slice(-2000); });
    child.on('error', (err) => {
      clearTimeout(limit);
      reject(new Error(`${what} could not be started: ${err.message}`));
    });
    child.on('exit', (code) => {
      clearTimeout(limit);
      reject(new Error(`${what} ended with ${code}: ${errors.trim()}`));
    });
  });
  return {child, found};
}

function ended(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}

// programs: {gateway, unitSim} paths; names: the units' names; meterMs: the
// interval of each unit's meter reports.
export async function startSite(programs, names, meterMs) {
  const folder = mkdtempSync(join(tmpdir(), 'tarvo-browser-bench-'));
  const children = [];
  const killAll = () => children.forEach((c) => c.kill('SIGKILL'));
  process.on('exit', killAll);
  // The gateway first, then the units; a second call finds them ended.
  const stop = async () => {
    for (const child of [...children].reverse()) await ended(child);
    process.off('exit', killAll);
    rmSync(folder, {recursive: true, force: true});
  };
  try {
    const password = join(folder, 'password');
    writeFileSync(password, UNIT_PASSWORD + '\n');
    chmodSync(password, 0o600);
    const starts = names.map((name) => {
      const started = startAndRead(programs.unitSim, ['--port', '0', '--meter-ms', String(meterMs)], UNIT_LISTENING,
                                   'the simulated unit ' + name);
      children.push(started.child);
      return started.found;
    });
    const ports = await Promise.all(starts);
    let config = '[server]\nlisten=127.0.0.1:0\n';
    names.forEach((name, i) => {
      config += `[unit.${name}]\ntarget=127.0.0.1:${ports[i]}\npassword_file=${password}\n`;
    });
    const configPath = join(folder, 'gateway.conf');
    writeFileSync(configPath, config);
    const gateway = startAndRead(programs.gateway, ['--config', configPath], GATEWAY_LISTENING, 'the gateway');
    children.push(gateway.child);
    const base = await gateway.found;
    return {base, gatewayPid: gateway.child.pid, stop};
  } catch (err) {
    await stop();
    throw err;
  }
}

const CONNECT_LIMIT_MS = 60000;
const CONNECT_POLL_MS = 200;

// Resolves once the gateway reports every one of names connected.
export async function waitConnected(base, names) {
  const deadline = Date.now() + CONNECT_LIMIT_MS;
  const pending = new Set(names);
  while (pending.size > 0) {
    for (const name of [...pending]) {
      const reply = await fetch(`${base}/api/v1/units/${encodeURIComponent(name)}`);
      if (reply.ok && (await reply.json()).link?.state === 'connected') pending.delete(name);
    }
    if (pending.size === 0) break;
    if (Date.now() > deadline) throw new Error('not connected: ' + [...pending].join(', '));
    await new Promise((resolve) => setTimeout(resolve, CONNECT_POLL_MS));
  }
}
