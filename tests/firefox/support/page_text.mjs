// Reading the page's elements by selector, null while one is missing.

export const textOf = (page, selector) =>
  page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);

export const classOf = (page, selector) =>
  page.evaluate((s) => document.querySelector(s)?.className ?? null, selector);

export const textsOf = (page, selector) =>
  page.evaluate((s) => Array.from(document.querySelectorAll(s), (e) => e.textContent), selector);
