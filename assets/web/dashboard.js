// The dashboard page: one WebSocket to the panel that serves it; each message carries
// what the panel's window shows, and the page writes it into the fields named after
// the same keys. Nothing is computed here but the layout: texts, units, language and
// alarm colours are the panel's. The page never sends anything.
'use strict';

(() => {
  // Reconnection waits grow from the first to the last, then stay.
  const RETRY_MS = [250, 500, 1000, 2000, 3000];
  // The panel sends at least once a second; a socket silent for longer than this is
  // taken for lost (a PC that vanished from the network closes nothing).
  const SILENCE_MS = 5000;
  // Until the panel has said it in its own language.
  const FIRST_OFFLINE_TEXT = '…';

  const body = document.body;
  const banner = document.getElementById('banner');
  const speedUnit = document.getElementById('speedUnit');
  const fields = new Map();   // key -> elements showing its text
  const bars = new Map();     // key -> bar element
  for (const element of document.querySelectorAll('[data-f]')) {
    const key = element.dataset.f;
    if (!fields.has(key)) fields.set(key, []);
    fields.get(key).push(element);
  }
  for (const element of document.querySelectorAll('[data-bar]')) bars.set(element.dataset.bar, element);
  const wheels = [...document.querySelectorAll('[data-wheel]')];
  // The strategy block: "line.c" is a line's caption, "line.t" its value.
  const strategyTexts = [...document.querySelectorAll('[data-s]')];
  const delta = document.querySelector('.strategy .delta');
  const deltaBar = document.getElementById('deltaBar');
  // The bar is full at this many seconds either way, as in the panel's strategy window.
  const DELTA_BAR_SECONDS = 2;

  let offlineText = FIRST_OFFLINE_TEXT;
  let socket = null;
  let pending = null;  // the newest message not yet shown
  let retries = 0;
  let silenceTimer = 0;
  let last = {};   // key -> field as last shown, so unchanged fields cost nothing

  function setState(state, text) {
    if (body.dataset.state !== state) body.dataset.state = state;
    if (banner.textContent !== text) banner.textContent = text;
  }

  function show(key, field) {
    const before = last[key];
    if (before && before.t === field.t && before.c === field.c && before.v === field.v && before.on === field.on) return;
    last[key] = field;
    const slow = /^slow(\d)$/.exec(key);
    if (slow) {
      wheels[Number(slow[1])]?.classList.toggle('slow', field.on === true);
      return;
    }
    for (const element of fields.get(key) ?? []) {
      if (field.t !== undefined && element.textContent !== field.t) element.textContent = field.t;
      if (field.c !== undefined) element.style.backgroundColor = field.c;
      if (field.on !== undefined) element.classList.toggle('on', field.on);
    }
    const bar = bars.get(key);
    if (bar && field.v !== undefined) bar.style.setProperty('--fill', String(field.v));
  }

  function showStrategy(strategy) {
    for (const element of strategyTexts) {
      const [line, part] = element.dataset.s.split('.');
      const text = part === undefined ? strategy[line] : strategy[line]?.[part];
      if (text !== undefined && element.textContent !== text) element.textContent = text;
    }
    const seconds = strategy.delta?.v;
    const known = typeof seconds === 'number';
    // Coloured as the number reads: a delta shown as +0.00 is neither ahead nor behind.
    const shown = Number(strategy.delta?.t);
    delta.classList.toggle('ahead', known && shown < 0);
    delta.classList.toggle('behind', known && shown > 0);
    const share = known ? Math.min(Math.abs(seconds) / DELTA_BAR_SECONDS, 1) : 0;
    // Ahead, the bar's half to the left of the middle: mirrored about the middle line.
    deltaBar.style.setProperty('--delta', String(known && seconds < 0 ? -share : share));
  }

  function apply(message) {
    offlineText = message.offline || offlineText;
    if (speedUnit.textContent !== message.speedUnit) speedUnit.textContent = message.speedUnit;
    for (const [key, field] of Object.entries(message.f)) show(key, field);
    if (message.strategy) showStrategy(message.strategy);
    const status = message.f.status ? message.f.status.t : '';
    if (message.live) {
      setState('live', '');
    } else {
      setState('stopped', status);
    }
    const title = status ? `Telvane · ${status}` : 'Telvane';
    if (document.title !== title) document.title = title;
    body.dataset.seq = String(message.seq);
  }

  function armSilence() {
    clearTimeout(silenceTimer);
    silenceTimer = setTimeout(() => socket && socket.close(), SILENCE_MS);
  }

  // Messages that came while the page was busy are skipped: only the newest is read
  // and shown, so a slow phone catches up at once instead of working through a backlog.
  function showPending() {
    const data = pending;
    pending = null;
    if (data === null) return;
    let message;
    try {
      message = JSON.parse(data);
    } catch {
      return;  // not ours; the next one will do
    }
    apply(message);
  }

  function lost() {
    clearTimeout(silenceTimer);
    socket = null;
    pending = null;
    last = {};
    setState('offline', offlineText);
    const wait = RETRY_MS[Math.min(retries, RETRY_MS.length - 1)];
    retries += 1;
    setTimeout(connect, wait);
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss' : 'ws';
    const opened = new WebSocket(`${scheme}://${location.host}/ws`);
    socket = opened;
    opened.onopen = () => {
      retries = 0;
      armSilence();
    };
    opened.onmessage = (event) => {
      armSilence();
      if (pending === null) setTimeout(showPending, 0);
      pending = event.data;
    };
    opened.onclose = () => {
      if (socket === opened) lost();
    };
  }

  // Keeps the screen on while the page is in front, where the browser allows it (it
  // asks for a secure context: the page on this PC itself, or behind HTTPS).
  async function keepAwake() {
    if (!('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
    try {
      await navigator.wakeLock.request('screen');
    } catch {
      // refused: the screen follows the phone's own settings
    }
  }
  document.addEventListener('visibilitychange', keepAwake);

  setState('connecting', FIRST_OFFLINE_TEXT);
  keepAwake();
  connect();
})();
