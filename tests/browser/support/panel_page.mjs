// What the unit page shows, read from its canvases.

// 'same' when the pane's canvas holds exactly the pixels of the server's
// surface for that pane and scale, else what differs.
export function compareWithServer(page, pane, scale) {
  return page.evaluate(async ({pane, url}) => {
    const response = await fetch(url);
    if (!response.ok) return 'the server has no such pane';
    const bitmap = await createImageBitmap(await response.blob());
    const canvas = document.getElementById(pane);
    if (canvas.width !== bitmap.width || canvas.height !== bitmap.height)
      return `canvas ${canvas.width}x${canvas.height}, surface ${bitmap.width}x${bitmap.height}`;
    const work = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    work.drawImage(bitmap, 0, 0);
    const want = work.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) differing += 1;
    return differing === 0 ? 'same' : `${differing} pixels differ`;
  }, {pane, url: `/test/pane/${pane}/${scale}`});
}

// The panes' widths in pane pixels (CSS pixels at scale 1).
export const PANE_WIDTH = 320;
export const BLOCK_WIDTH = 326;

// Clicks a control at the middle of its box (pane pixels from the server),
// on a pane by its id or on a canvas locator of a block window.
export async function clickControl(page, server, pane, id) {
  const box = await server.json(`/test/widget/${id}`);
  const canvas = typeof pane === 'string' ? page.locator('#' + pane) : pane;
  const shown = await canvas.boundingBox();
  const per = shown.width / (typeof pane === 'string' ? PANE_WIDTH : BLOCK_WIDTH);
  const at = {x: (box.x + box.width / 2) * per, y: (box.y + box.height / 2) * per};
  await canvas.click({position: at});
  return {box, at: {x: shown.x + at.x, y: shown.y + at.y}};
}
