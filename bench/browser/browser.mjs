// The system's chromium, headless, through playwright-core (never a
// downloaded browser), and pages opened with the benchmark's instruments.
import {chromium} from 'playwright-core';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
export const PROBES = {
  socket: join(HERE, 'socket_probe.js'),
  canvas: join(HERE, 'canvas_probe.js'),
  tiles: join(HERE, 'tiles_probe.js'),
};
const VIEWPORT = {width: 900, height: 700};

export function launchBrowser(executablePath) {
  return chromium.launch({executablePath, args: ['--no-sandbox']});
}

export function browserContext(browser, deviceScaleFactor) {
  return browser.newContext({viewport: VIEWPORT, deviceScaleFactor});
}

// A new page in context with the named probes installed before any of the
// page's scripts run.
export async function probedPage(context, probes) {
  const page = await context.newPage();
  for (const name of probes) await page.addInitScript({path: PROBES[name]});
  return page;
}

// Polls the page until check (run in the page) gives a truthy value.
export async function waitInPage(page, check, arg, what, limitMs) {
  try {
    return await page.waitForFunction(check, arg, {timeout: limitMs, polling: 50});
  } catch (err) {
    throw new Error('gave up waiting for ' + what + ': ' + err.message.split('\n')[0]);
  }
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
