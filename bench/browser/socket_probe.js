'use strict';
// Page-side instrument: every WebSocket the page opens counts what it
// receives (binary and text messages, their bytes) from the moment it opens.
// The page's own code is not touched: the constructor is wrapped before the
// page's scripts run.
(function () {
  const bench = (window.__tarvoBench = window.__tarvoBench || {});
  const sockets = [];
  const encoder = new TextEncoder();
  const Original = window.WebSocket;

  class CountedWebSocket extends Original {
    constructor(...args) {
      super(...args);
      const counts = {url: String(args[0]), closed: false, binaryMessages: 0, binaryBytes: 0, textMessages: 0,
                      textBytes: 0};
      sockets.push(counts);
      this.addEventListener('close', () => { counts.closed = true; });
      this.addEventListener('message', (e) => {
        if (typeof e.data === 'string') {
          counts.textMessages += 1;
          counts.textBytes += encoder.encode(e.data).length;
        } else {
          counts.binaryMessages += 1;
          counts.binaryBytes += e.data.byteLength !== undefined ? e.data.byteLength : e.data.size;
        }
      });
    }
  }
  window.WebSocket = CountedWebSocket;

  // What every socket whose URL contains part has received so far, with the
  // page's clock (ms) and how many of them are closed.
  bench.received = (part) => {
    const total = {at: performance.now(), sockets: 0, closed: 0, binaryMessages: 0, binaryBytes: 0, textMessages: 0,
                   textBytes: 0};
    for (const s of sockets) {
      if (!s.url.includes(part)) continue;
      total.sockets += 1;
      if (s.closed) total.closed += 1;
      for (const key of ['binaryMessages', 'binaryBytes', 'textMessages', 'textBytes']) total[key] += s[key];
    }
    return total;
  };
})();
