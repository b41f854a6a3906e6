'use strict';
// The fleet page: one tile per unit from the server's fleet feed. Tiles
// change only from a single animation-frame loop, however many units there are.
(function () {
  const LEVEL_FLOOR_DB = -60;
  const RECONNECT_MS = 2000;
  const tiles = document.getElementById('tiles');
  const filter = document.getElementById('filter');
  const sort = document.getElementById('sort');
  const alarmsOnly = document.getElementById('alarmsOnly');
  const feedState = document.getElementById('feedState');
  const units = new Map(); // name -> {status, tile, parts}
  const dirty = new Set();
  let layoutDirty = false;
  let frameAsked = false;

  function el(tag, cls, parent) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }

  function makeTile(name) {
    const tile = el('a', 'tile');
    tile.href = '/unit/' + encodeURIComponent(name);
    tile.dataset.unit = name;
    const parts = {};
    parts.name = el('div', 'name', tile);
    parts.link = el('div', 'link', tile);
    parts.preset = el('div', 'preset', tile);
    const levels = el('div', 'levels', tile);
    parts.bars = {};
    for (const [key, label] of [['input', 'In'], ['output', 'Out']]) {
      el('span', '', levels).textContent = label;
      const pair = el('div', '', levels);
      parts.bars[key] = {left: el('span', '', el('div', 'level', pair)),
                         right: el('span', '', el('div', 'level', pair))};
    }
    parts.alarms = el('ul', 'alarms', tile);
    parts.clock = el('div', 'clock', tile);
    return {tile, parts};
  }

  function levelWidth(db) {
    if (typeof db !== 'number' || !isFinite(db)) return '0%';
    const share = Math.min(1, Math.max(0, (db - LEVEL_FLOOR_DB) / -LEVEL_FLOOR_DB));
    return (share * 100).toFixed(1) + '%';
  }

  function linkText(link) {
    if (!link) return '';
    let text = link.state || '';
    if (link.state === 'lost' && link.since) text = 'lost since ' + link.since;
    if (link.state === 'released' && link.releasedUntil) text += ' until ' + link.releasedUntil;
    if (link.reason) text += ' (' + link.reason + ')';
    return text;
  }

  function render(entry) {
    const s = entry.status;
    const p = entry.parts;
    entry.tile.className = 'tile ' + ((s.link && s.link.state) || '');
    p.name.textContent = s.name;
    p.link.textContent = linkText(s.link);
    p.preset.textContent = '';
    if (s.preset) {
      p.preset.textContent = s.preset.number + ' ' + (s.preset.name || '');
      if (s.preset.modified) el('span', 'modified', p.preset).textContent = ' *';
    }
    const meters = s.meters || {};
    for (const key of ['input', 'output']) {
      const m = meters[key] || {};
      p.bars[key].left.style.width = levelWidth(m.left);
      p.bars[key].right.style.width = levelWidth(m.right);
    }
    p.alarms.textContent = '';
    for (const alarm of s.alarms || []) {
      const li = el('li', String(alarm.id || ''), p.alarms);
      li.textContent = alarm.id + (alarm.since ? ' since ' + alarm.since : '');
    }
    p.clock.textContent = s.clock && s.clock.unit ? 'Unit clock ' + s.clock.unit : '';
  }

  function matches(entry) {
    const s = entry.status;
    const alarms = s.alarms || [];
    if (alarmsOnly.checked && alarms.length === 0) return false;
    const q = filter.value.trim().toLowerCase();
    if (!q) return true;
    return s.name.toLowerCase().includes(q) || alarms.some(a => String(a.id).toLowerCase().includes(q));
  }

  function layout() {
    const list = Array.from(units.values());
    const byName = (a, b) => a.status.name.localeCompare(b.status.name);
    if (sort.value === 'alarms')
      list.sort((a, b) => ((b.status.alarms || []).length - (a.status.alarms || []).length) || byName(a, b));
    else
      list.sort(byName);
    list.forEach((entry, i) => {
      entry.tile.hidden = !matches(entry);
      if (tiles.children[i] !== entry.tile) tiles.insertBefore(entry.tile, tiles.children[i] || null);
    });
  }

  function frame() {
    frameAsked = false;
    for (const name of dirty) {
      const entry = units.get(name);
      if (entry) render(entry);
    }
    dirty.clear();
    if (layoutDirty) layout();
    layoutDirty = false;
  }

  function ask() {
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(frame);
    }
  }

  function received(message) {
    if (typeof message.removed === 'string') {
      const gone = units.get(message.removed);
      if (gone) gone.tile.remove();
      units.delete(message.removed);
    } else if (typeof message.name === 'string') {
      let entry = units.get(message.name);
      if (!entry) {
        entry = makeTile(message.name);
        units.set(message.name, entry);
        layoutDirty = true;
      }
      const hadAlarms = (entry.status && (entry.status.alarms || []).length) || 0;
      entry.status = message;
      if ((message.alarms || []).length !== hadAlarms) layoutDirty = true;
      dirty.add(message.name);
    }
    ask();
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const ws = new WebSocket(scheme + '//' + location.host + '/api/v1/stream');
    ws.onopen = () => { feedState.textContent = 'live'; };
    ws.onmessage = (e) => {
      try { received(JSON.parse(e.data)); } catch (err) { /* a message we cannot read changes nothing */ }
    };
    ws.onclose = () => {
      feedState.textContent = 'reconnecting…';
      setTimeout(connect, RECONNECT_MS);
    };
  }

  for (const control of [filter, sort, alarmsOnly]) {
    control.addEventListener('input', () => { layoutDirty = true; ask(); });
  }
  connect();
})();
