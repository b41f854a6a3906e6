'use strict';
// Page-side instrument: the time from a key's release to the first draw on a
// watched canvas that changes its pixels. The drawing calls of every 2D
// context (drawImage, putImageData) are wrapped before the page's scripts
// run; the page's own code is not touched.
//
// A press goes idle -> held (key down: the canvas's pixels are kept as the
// reference, and kept up to date by draws until the key is released) ->
// waiting (key up) -> idle again at the first draw whose result differs from
// the reference. Draws that leave the pixels as they were are counted, not
// taken.
(function () {
  const bench = (window.__tarvoBench = window.__tarvoBench || {});
  const probe = {watched: null, state: 'idle', reference: null, releasedAt: 0, presses: [], draws: 0,
                 unchangedDraws: 0, drawsWhileIdle: 0};
  bench.canvas = probe;

  function pixels(canvas) {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return new Uint32Array(data.buffer);
  }

  function changedPixels(before, after) {
    if (before.length !== after.length) return Math.max(before.length, after.length);
    let changed = 0;
    for (let i = 0; i < before.length; ++i)
      if (before[i] !== after[i]) changed += 1;
    return changed;
  }

  function watchedCanvas() {
    return probe.watched ? document.getElementById(probe.watched) : null;
  }

  const drawsById = new Map();

  function afterDraw(canvas, drawnAt) {
    if (canvas.id) drawsById.set(canvas.id, (drawsById.get(canvas.id) || 0) + 1);
    if (canvas !== watchedCanvas()) return;
    probe.draws += 1;
    if (probe.state === 'idle') {
      probe.drawsWhileIdle += 1;
    } else if (probe.state === 'held') {
      probe.reference = pixels(canvas);
    } else if (probe.state === 'waiting') {
      const changed = changedPixels(probe.reference, pixels(canvas));
      if (changed === 0) {
        probe.unchangedDraws += 1;
        return;
      }
      probe.presses.push({latencyMs: drawnAt - probe.releasedAt, changedPixels: changed});
      probe.state = 'idle';
      probe.reference = null;
    }
  }

  for (const name of ['drawImage', 'putImageData']) {
    const original = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...args) {
      const result = original.apply(this, args);
      afterDraw(this.canvas, performance.now());
      return result;
    };
  }

  // Capture listeners on window run before the page's listeners on document.
  window.addEventListener('keydown', (e) => {
    const canvas = watchedCanvas();
    if (!canvas || probe.state !== 'idle' || e.repeat) return;
    probe.reference = pixels(canvas);
    probe.state = 'held';
  }, true);
  window.addEventListener('keyup', (e) => {
    if (probe.state !== 'held') return;
    probe.releasedAt = e.timeStamp;
    probe.state = 'waiting';
  }, true);

  // How many draws the canvas with this id has had.
  bench.drawsOn = (id) => drawsById.get(id) || 0;
  // Watch the canvas with this id from now on.
  bench.watchCanvas = (id) => {
    probe.watched = id;
    probe.state = 'idle';
    probe.reference = null;
  };
  // A press that changed nothing is given up, so that the next one counts.
  probe.abandon = () => {
    probe.state = 'idle';
    probe.reference = null;
  };
})();
