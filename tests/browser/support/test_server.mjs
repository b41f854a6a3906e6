// The web test server (tests/gateway/web/server/web_test_server.cpp) as a child of
// one test file, and waiting for a condition. Needs no browser driver, so the
// tests of every browser share it.
import {spawn} from 'node:child_process';

const STARTUP_LIMIT_MS = 30000;

export async function startServer(args = []) {
  const program = process.env.TARVO_WEB_TEST_SERVER;
  if (!program) throw new Error('TARVO_WEB_TEST_SERVER names no program');
  const child = spawn(program, args, {
    stdio: ['pipe', 'pipe', 'inherit'],
    env: {...process.env, QT_QPA_PLATFORM: 'offscreen'},
  });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    const limit = setTimeout(() => reject(new Error('the test server named no port')), STARTUP_LIMIT_MS);
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /PORT (\d+)/.exec(seen);
      if (m) {
        clearTimeout(limit);
        resolve(Number(m[1]));
      }
    });
    child.on('exit', (code) => reject(new Error('the test server ended with ' + code)));
  });
  const base = `http://127.0.0.1:${port}`;
  return {
    port,
    base,
    // Closing its input ends it, and the simulated unit with it.
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.on('exit', resolve);
      child.stdin.end();
    }),
    json: async (path) => (await fetch(base + path)).json(),
  };
}

// Polls until check() gives a truthy value, within a generous limit.
export async function waitFor(check, what, limitMs = 15000) {
  const deadline = Date.now() + limitMs;
  let last;
  while (Date.now() < deadline) {
    last = await check();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('gave up waiting for ' + what + (last === undefined ? '' : ' (last: ' + JSON.stringify(last) + ')'));
}
