'use strict';
// Page-side instrument for the fleet page: the time from a key press in the
// filter field to the first change of which tiles are shown (a tile's hidden
// attribute), seen by a MutationObserver on the tiles' container.
(function () {
  const bench = (window.__tarvoBench = window.__tarvoBench || {});
  const probe = {state: 'idle', pressedAt: 0, presses: []};
  bench.tiles = probe;

  function observe(container) {
    new MutationObserver((records) => {
      if (probe.state !== 'waiting') return;
      if (!records.some((r) => r.type === 'attributes' && r.attributeName === 'hidden')) return;
      probe.presses.push({latencyMs: performance.now() - probe.pressedAt});
      probe.state = 'idle';
    }).observe(container, {subtree: true, attributes: true, attributeFilter: ['hidden']});
  }

  document.addEventListener('DOMContentLoaded', () => {
    const container = document.getElementById('tiles');
    if (container) observe(container);
  });

  window.addEventListener('keydown', (e) => {
    if (probe.state !== 'idle' || e.repeat) return;
    probe.pressedAt = e.timeStamp;
    probe.state = 'waiting';
  }, true);

  // A press that changed nothing is given up, so that the next one counts.
  probe.abandon = () => {
    probe.state = 'idle';
  };
})();
