// A real tarvo-gateway watching simulated units (tarvo-unit-sim), each unit
// and the gateway a child of one test file, in a private folder.
import {spawn} from 'node:child_process';
import {chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const STARTUP_LIMIT_MS = 30000;
const PASSWORD = 'tarvo'; // the simulated unit's own password

function program(variable) {
  const path = process.env[variable];
  if (!path) throw new Error(variable + ' names no program');
  return path;
}

// Runs a program and resolves with the first match of pattern in its stdout.
function startAndRead(path, args, pattern, what) {
  const child = spawn(path, args, {stdio: ['ignore', 'pipe', 'pipe'], env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}});
  const found = new Promise((resolve, reject) => {
    let seen = '';
    const limit = setTimeout(() => reject(new Error(what + ' did not start')), STARTUP_LIMIT_MS);
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = pattern.exec(seen);
      if (m) {
        clearTimeout(limit);
        resolve(m[1]);
      }
    });
    child.on('exit', (code) => reject(new Error(what + ' ended with ' + code)));
  });
  child.stderr.resume();
  return {child, found};
}

function ended(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}

class SimUnit {
  constructor(folder, name) {
    this.name = name;
    this.log = join(folder, `sim-${name.replace(/\W/g, '_')}.log`);
    this.port = 0;
  }

  async start() {
    const {child, found} = startAndRead(program('TARVO_UNIT_SIM'), ['--port', String(this.port), '--log', this.log],
                                        /listening on [\d.]+:(\d+)/, 'the simulated unit ' + this.name);
    this.child = child;
    this.port = Number(await found);
  }

  async stop() {
    if (this.child) await ended(this.child);
    this.child = null;
  }

  // The lines the unit received, in order.
  lines() {
    let text = '';
    try {
      text = readFileSync(this.log, 'utf8');
    } catch {
      return [];
    }
    return text.split('\n').filter((l) => l.includes('"dir":"in"')).map((l) => JSON.parse(l).line).filter((l) => l);
  }
}

export async function startGateway(names) {
  const folder = mkdtempSync(join(tmpdir(), 'tarvo-gateway-browser-'));
  const password = join(folder, 'password');
  writeFileSync(password, PASSWORD + '\n');
  chmodSync(password, 0o600);
  const units = new Map();
  for (const name of names) {
    const unit = new SimUnit(folder, name);
    await unit.start();
    units.set(name, unit);
  }
  let config = '[server]\nlisten=127.0.0.1:0\n';
  for (const unit of units.values())
    config += `[unit.${unit.name}]\ntarget=127.0.0.1:${unit.port}\npassword_file=${password}\n`;
  const configPath = join(folder, 'gateway.conf');
  writeFileSync(configPath, config);
  const {child, found} = startAndRead(program('TARVO_GATEWAY'), ['--config', configPath],
                                      /listening on (http:\/\/[^\s]+?)\/?\s/, 'the gateway');
  const base = await found;
  const stopAll = async () => {
    await ended(child);
    for (const unit of units.values()) await unit.stop();
    rmSync(folder, {recursive: true, force: true});
  };
  process.on('exit', () => {
    child.kill('SIGKILL');
    for (const unit of units.values()) unit.child?.kill('SIGKILL');
  });
  return {
    base,
    units,
    stop: stopAll,
    json: async (path) => (await fetch(base + path)).json(),
  };
}
