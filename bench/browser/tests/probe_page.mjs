// A page of the test's own, served to chromium under a made-up address so
// that the probes' init scripts run on it as on the gateway's pages.
import {browserContext, launchBrowser, probedPage} from '../browser.mjs';

export const PAGE_URL = 'http://probe.test/';

export function testBrowser() {
  return launchBrowser(process.env.TARVO_CHROMIUM || '/usr/bin/chromium');
}

// A new page with probes, showing body (HTML) with script in it.
export async function pageWith(browser, probes, body, script) {
  const context = await browserContext(browser, 1);
  const page = await probedPage(context, probes);
  await page.route(PAGE_URL, (route) => route.fulfill({contentType: 'text/html',
                                                       body: `<!DOCTYPE html>${body}<script>${script}</script>`}));
  await page.goto(PAGE_URL);
  return page;
}
