// Pointer input on the unit page's canvases, in pane pixels.

// Widths in pane pixels of the canvases, by data-pane.
const PANE_WIDTHS = {controls: 320, meters: 320, block: 326};

// Where a box of pane pixels has its middle, in page pixels, on a canvas
// (an element handle).
export async function middleOf(canvas, box) {
  const shown = await canvas.boundingBox();
  const pane = await canvas.evaluate((c) => c.dataset.pane);
  const per = shown.width / PANE_WIDTHS[pane];
  return {x: shown.x + (box.x + box.width / 2) * per, y: shown.y + (box.y + box.height / 2) * per};
}

// Clicks the middle of a box of pane pixels on a canvas; gives the point.
export async function clickBox(page, canvas, box) {
  const at = await middleOf(canvas, box);
  await page.mouse.click(at.x, at.y);
  return at;
}

// Taps the middle of a box of pane pixels on a canvas with a finger.
export async function tapBox(page, canvas, box) {
  const at = await middleOf(canvas, box);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}
