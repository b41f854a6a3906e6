'use strict';
// One unit's front panel: each pane a canvas drawn from the server's
// frames (each a message with one picture per changed pane: its changed
// rectangles packed into one PNG and a table of where each goes) at the device's
// pixel ratio, redrawn whole when that ratio changes; pointer, wheel and
// keys go back as input messages in pane pixels.
(function () {
  const FRAME_HEADER_BYTES = 4;
  const PICTURE_HEADER_BYTES = 14;
  const ENTRY_BYTES = 12;
  const FRAME_VERSION = 3;
  const PANES = ['meters', 'controls', 'block'];
  const SIZES = {meters: [320, 240], controls: [320, 240], block: [326, 225]};
  const KEYS = new Set(['Enter', 'PageUp', 'PageDown', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown',
                        'Insert', 'Delete']);
  const RECONNECT_MS = 2000;
  const MIN_SCALE = 1;
  const MAX_SCALE = 3;
  const CLOSE_NORMAL = 1000;
  const CLOSE_REFUSED = 1008;

  const unit = decodeURIComponent(location.pathname.replace(/^\/unit\//, ''));
  // The scale the server draws at that is nearest the device's pixel ratio.
  function nearestScale() {
    return Math.min(MAX_SCALE, Math.max(MIN_SCALE, Math.round(window.devicePixelRatio || 1)));
  }
  let scale = nearestScale();
  document.getElementById('unitName').textContent = unit;
  document.title = unit + ' – Tarvo panel';
  const state = document.getElementById('panelState');
  const note = document.getElementById('note');
  const blocks = document.getElementById('blocks');
  const canvases = {meters: document.getElementById('meters'), controls: document.getElementById('controls')};
  const chains = new Map(); // canvas -> promise of its last drawing, so rectangles land in order
  let ws = null;
  let retry = null; // the timer of a pending reconnection
  let refused = false;
  let focused = canvases.controls;
  // framesDrawn counts the rectangles painted, picturesDecoded the PNGs.
  window.tarvoPanel = {scale, framesDrawn: 0, picturesDecoded: 0};

  function size(canvas) {
    const [w, h] = SIZES[canvas.dataset.pane];
    canvas.width = w * scale;
    canvas.height = h * scale;
  }
  size(canvases.meters);
  size(canvases.controls);

  function send(message) {
    if (ws && ws.readyState === WebSocket.OPEN) ws.send(JSON.stringify(message));
  }

  function where(canvas) {
    const m = {pane: canvas.dataset.pane};
    if (m.pane === 'block') m.block = Number(canvas.dataset.block);
    return m;
  }

  function position(canvas, e) {
    const [w, h] = SIZES[canvas.dataset.pane];
    const box = canvas.getBoundingClientRect();
    return {x: Math.floor((e.clientX - box.left) * w / box.width), y: Math.floor((e.clientY - box.top) * h / box.height)};
  }

  function wire(canvas) {
    canvas.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      focused = canvas;
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      send(Object.assign({type: 'down'}, where(canvas), position(canvas, e)));
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!(e.buttons & 1)) return;
      send(Object.assign({type: 'move'}, where(canvas), position(canvas, e)));
    });
    canvas.addEventListener('pointerup', (e) => {
      if (e.button !== 0) return;
      send(Object.assign({type: 'up'}, where(canvas), position(canvas, e)));
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      const delta = e.deltaY || e.deltaX;
      if (!delta) return;
      send(Object.assign({type: 'wheel'}, where(canvas), {amount: delta < 0 ? 1 : -1}));
    }, {passive: false});
    canvas.addEventListener('focus', () => { focused = canvas; });
  }
  wire(canvases.meters);
  wire(canvases.controls);

  // The main window's panes act on key up, block windows on key down (with repeats).
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const block = focused && focused.dataset.pane === 'block';
    if (KEYS.has(e.key)) {
      e.preventDefault();
      if (block) send(Object.assign({type: 'key', key: e.key}, where(focused)));
    } else if (e.key === 'Backspace' || e.key.length === 1) {
      e.preventDefault();
      send(Object.assign({type: 'char', char: e.key === 'Backspace' ? '\b' : e.key}, where(focused)));
    }
  });
  document.addEventListener('keyup', (e) => {
    if (!KEYS.has(e.key) || !focused || focused.dataset.pane === 'block') return;
    e.preventDefault();
    send(Object.assign({type: 'key', key: e.key}, where(focused)));
  });

  function blockCanvas(id, title, make) {
    let box = document.getElementById('block-' + id);
    if (!box && make) {
      box = document.createElement('div');
      box.className = 'block';
      box.id = 'block-' + id;
      box.appendChild(document.createElement('h2'));
      const canvas = document.createElement('canvas');
      canvas.className = 'pane';
      canvas.dataset.pane = 'block';
      canvas.dataset.block = String(id);
      canvas.tabIndex = 0;
      size(canvas);
      wire(canvas);
      box.appendChild(canvas);
      blocks.appendChild(box);
    }
    if (box && title !== undefined) box.querySelector('h2').textContent = title;
    return box ? box.querySelector('canvas') : null;
  }

  // Each entry within its atlas and over no other one.
  function entriesFit(picture) {
    return picture.entries.every((e, i) => e.w > 0 && e.h > 0 && e.ax + e.w <= picture.width &&
      e.ay + e.h <= picture.height && picture.entries.slice(0, i).every((o) =>
        o.ax >= e.ax + e.w || e.ax >= o.ax + o.w || o.ay >= e.ay + e.h || e.ay >= o.ay + o.h));
  }

  // The pictures of a frame (one per pane), or null for a message that is none.
  function readFrame(buffer) {
    const view = new DataView(buffer);
    if (buffer.byteLength < FRAME_HEADER_BYTES || view.getUint8(0) !== FRAME_VERSION) return null;
    const frameScale = view.getUint8(1);
    const count = view.getUint16(2);
    const pictures = [];
    const panes = new Set();
    let at = FRAME_HEADER_BYTES;
    for (let i = 0; i < count; i += 1) {
      if (buffer.byteLength - at < PICTURE_HEADER_BYTES) return null;
      const pane = PANES[view.getUint8(at)];
      const picture = {pane, block: view.getUint16(at + 2), width: view.getUint16(at + 4),
                       height: view.getUint16(at + 6), entries: []};
      const entries = view.getUint16(at + 8);
      const pngBytes = view.getUint32(at + 10);
      const key = pane + '/' + picture.block;
      // Only a block window has a number.
      if (!pane || (pane !== 'block' && picture.block !== 0)) return null;
      if (panes.has(key) || entries === 0 || pngBytes === 0) return null;
      panes.add(key);
      at += PICTURE_HEADER_BYTES;
      if (buffer.byteLength - at < entries * ENTRY_BYTES + pngBytes) return null;
      for (let e = 0; e < entries; e += 1, at += ENTRY_BYTES) {
        picture.entries.push({ax: view.getUint16(at), ay: view.getUint16(at + 2), w: view.getUint16(at + 4),
                              h: view.getUint16(at + 6), x: view.getUint16(at + 8), y: view.getUint16(at + 10)});
      }
      if (!entriesFit(picture)) return null;
      picture.png = new Uint8Array(buffer, at, pngBytes);
      at += pngBytes;
      pictures.push(picture);
    }
    if (count === 0 || at !== buffer.byteLength) return null;
    return {scale: frameScale, pictures};
  }

  // One decode per picture; each entry is copied out of it at the same
  // size. A picture drawn for another scale than the canvases' is dropped:
  // the whole picture at their scale is on its way.
  function drawPicture(picture, pictureScale) {
    const canvas = picture.pane === 'block' ? blockCanvas(picture.block, undefined, true) : canvases[picture.pane];
    const png = new Blob([picture.png], {type: 'image/png'});
    const before = chains.get(canvas) || Promise.resolve();
    const drawn = before.then(() => createImageBitmap(png)).then((bitmap) => {
      window.tarvoPanel.picturesDecoded += 1;
      if (pictureScale === scale) {
        const context = canvas.getContext('2d');
        const s = pictureScale;
        picture.entries.forEach((e) => {
          context.drawImage(bitmap, e.ax * s, e.ay * s, e.w * s, e.h * s, e.x * s, e.y * s, e.w * s, e.h * s);
          window.tarvoPanel.framesDrawn += 1;
        });
      }
      bitmap.close();
    }).catch(() => {});
    chains.set(canvas, drawn);
  }

  function drawFrame(buffer) {
    const frame = readFrame(buffer);
    if (!frame || frame.scale !== scale) return;
    frame.pictures.forEach((picture) => drawPicture(picture, frame.scale));
  }

  function showNote(text) {
    note.textContent = text;
    note.hidden = false;
  }

  function received(text) {
    let m;
    try { m = JSON.parse(text); } catch (err) { return; }
    if (m.type === 'note') showNote(String(m.text));
    else if (m.type === 'block') blockCanvas(m.block, String(m.title || ''), true);
    else if (m.type === 'blockClosed') {
      const box = document.getElementById('block-' + m.block);
      if (box) box.remove();
      if (focused && focused.dataset.block === String(m.block)) focused = canvases.controls;
    }
  }

  function connect() {
    retry = null;
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    ws = new WebSocket(scheme + '//' + location.host + '/api/v1/units/' + encodeURIComponent(unit) +
                       '/panel?scale=' + scale);
    ws.binaryType = 'arraybuffer';
    ws.onopen = () => { state.textContent = 'live'; };
    ws.onmessage = (e) => (typeof e.data === 'string' ? received(e.data) : drawFrame(e.data));
    ws.onclose = (e) => {
      refused = e.code === CLOSE_REFUSED;
      state.textContent = refused ? 'refused: ' + (e.reason || 'not allowed') : 'reconnecting…';
      if (!refused) retry = setTimeout(connect, RECONNECT_MS);
    };
  }
  connect();

  // A new socket at the current scale in place of the one open now; the
  // server's first frame on it is the whole picture. A pending reconnection
  // already asks for the current scale, and a refusal stands.
  function reopen() {
    if (refused || retry !== null) return;
    const old = ws;
    old.onopen = old.onmessage = old.onclose = null;
    old.close(CLOSE_NORMAL);
    connect();
  }

  // New backing stores for a canvas at the current scale, its CSS size kept;
  // it shows its old picture stretched until the new one arrives.
  function rescaleCanvas(canvas) {
    const old = document.createElement('canvas');
    old.width = canvas.width;
    old.height = canvas.height;
    old.getContext('2d').drawImage(canvas, 0, 0);
    size(canvas);
    canvas.getContext('2d').drawImage(old, 0, 0, canvas.width, canvas.height);
  }

  function followPixelRatio() {
    const wanted = nearestScale();
    if (wanted === scale) return;
    scale = wanted;
    window.tarvoPanel.scale = scale;
    document.querySelectorAll('canvas.pane').forEach(rescaleCanvas);
    reopen();
  }

  // A resolution query matches only the ratio of its moment, so each change
  // arms a query for the new ratio. Zooming also resizes the viewport.
  function watchPixelRatio() {
    const query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    query.addEventListener('change', () => {
      followPixelRatio();
      watchPixelRatio();
    }, {once: true});
  }
  watchPixelRatio();
  window.addEventListener('resize', followPixelRatio);
})();
