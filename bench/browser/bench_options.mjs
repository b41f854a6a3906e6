// The benchmark's command line: how much to measure, and the programs.
import {parseArgs} from 'node:util';

export const USAGE = `node run.mjs [options]
  --presses N       key presses per scale, and filter presses (default 60)
  --gap-ms N        pause after each press's change is seen (default 250)
  --seconds N       length of each rate and CPU window (default 20)
  --settle-ms N     wait before each window (default 3000)
  --viewers N       viewers of one unit for the CPU figure (default 20)
  --fleet-units N   units on the fleet page; 0 leaves it out (default 50)
  --meter-ms N      each unit's meter report interval (default 33, about 30
                    a second; the targets are set for that)
  --json FILE       also write every figure to FILE
Programs from TARVO_GATEWAY, TARVO_UNIT_SIM and TARVO_CHROMIUM
(default /usr/bin/chromium).`;

const COUNTS = {
  presses: {default: 60, min: 2},
  'gap-ms': {default: 250, min: 200}, // a person's pace
  seconds: {default: 20, min: 1},
  'settle-ms': {default: 3000, min: 0},
  viewers: {default: 20, min: 1},
  'fleet-units': {default: 50, min: 0},
  'meter-ms': {default: 33, min: 5}, // the simulated unit's own range
};

function program(env, variable, fallback) {
  const path = env[variable] || fallback;
  if (!path) throw new Error(variable + ' names no program\n' + USAGE);
  return path;
}

// The options of argv and env; throws with the usage on a bad one.
export function benchOptions(argv, env) {
  const spec = {json: {type: 'string'}, help: {type: 'boolean'}};
  for (const name of Object.keys(COUNTS)) spec[name] = {type: 'string'};
  const {values} = parseArgs({args: argv, options: spec, strict: true});
  const options = {help: Boolean(values.help), json: values.json};
  for (const [name, {default: fallback, min}] of Object.entries(COUNTS)) {
    const text = values[name];
    const value = text === undefined ? fallback : Number(text);
    if (!Number.isInteger(value) || value < min) throw new Error(`--${name} needs a whole number from ${min}\n${USAGE}`);
    options[name.replace(/-(\w)/g, (_, c) => c.toUpperCase())] = value;
  }
  if (options.help) return options;
  options.programs = {
    gateway: program(env, 'TARVO_GATEWAY'),
    unitSim: program(env, 'TARVO_UNIT_SIM'),
    chromium: program(env, 'TARVO_CHROMIUM', '/usr/bin/chromium'),
  };
  return options;
}
