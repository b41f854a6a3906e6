// The system's Firefox (never a downloaded build), driven over WebDriver BiDi
// by puppeteer-core, and pages in private browsing contexts of it.
import puppeteer from 'puppeteer-core';

const DEFAULT_FIREFOX = '/usr/bin/firefox-esr';
export const DESKTOP_VIEWPORT = {width: 900, height: 700};

// puppeteer-core makes a fresh profile for each launch and removes it at close.
export function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.TARVO_FIREFOX || DEFAULT_FIREFOX,
    headless: true,
  });
}

// A page of its own browsing context (own cookies) at a desktop size (unless
// given) and the given device pixel ratio; closing the context closes the page.
export async function openPage(browser, {scale = 1, cookies = [], viewport = DESKTOP_VIEWPORT} = {}) {
  const context = await browser.createBrowserContext();
  if (cookies.length > 0) await context.setCookie(...cookies);
  const page = await context.newPage();
  await page.setViewport({...viewport, deviceScaleFactor: scale});
  return {context, page};
}
