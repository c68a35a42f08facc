// What the history pages share: the panel's words and units (/api/texts), number and
// time texts, the menu of pages, and a chart drawn with uPlot. The pages only read.
'use strict';

window.TelvaneHistory = (() => {
  let texts = { w: {}, locale: undefined, imperial: false, decimal: '.', units: {}, factor: {}, tempOffset: 0 };
  const kDateForm = { dateStyle: 'short', timeStyle: 'short' };
  let dates = new Intl.DateTimeFormat(undefined, kDateForm);

  async function json(url) {
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    return response.json();
  }

  function word(key) { return texts.w[key] || key; }

  function number(value, decimals) {
    if (value === null || value === undefined || !Number.isFinite(value)) return '–';
    return value.toFixed(decimals).replace('.', texts.decimal);
  }

  // A stored metric value in the panel's units: speed, temp, pressure, fuel, distance.
  function convert(kind, value) {
    if (value === null || value === undefined) return value;
    const factor = texts.factor[kind] ?? 1;
    return value * factor + (kind === 'temp' ? texts.tempOffset : 0);
  }
  function unit(kind) { return texts.units[kind] || ''; }

  function lapTime(seconds) {
    if (!Number.isFinite(seconds) || seconds <= 0) return '–';
    const minutes = Math.floor(seconds / 60);
    const rest = seconds - minutes * 60;
    return `${minutes}:${number(rest, 3).padStart(6, '0')}`;
  }

  function signed(seconds) {
    if (seconds === null || seconds === undefined) return '';
    return `${seconds >= 0 ? '+' : '−'}${number(Math.abs(seconds), 3)}`;
  }

  // As the panel's language writes a date, not the browser's.
  function date(unixMs) {
    return dates.format(new Date(unixMs));
  }

  function param(name) {
    const value = new URLSearchParams(location.search).get(name);
    return /^\d{1,18}$/.test(value ?? '') ? value : null;
  }

  function element(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // The links between the pages; those that need a session carry it.
  function menu(active, session) {
    const nav = document.getElementById('menu');
    const pages = [
      ['sessions', 'sessions.html'],
      ['laps', session ? `laps.html?session=${session}` : null],
      ['stint', session ? `stint.html?session=${session}` : null],
      ['compare', session ? `compare.html?session=${session}` : null],
      ['live', './'],
    ];
    for (const [key, href] of pages) {
      if (!href) continue;
      const link = element('a', word(key));
      link.href = href;
      if (key === active) link.setAttribute('aria-current', 'page');
      nav.append(link);
    }
  }

  function fill(selector, key) {
    for (const node of document.querySelectorAll(selector)) node.textContent = word(node.dataset[key]);
  }

  // The panel's words, units and locale; false while the panel does not answer (the
  // words last read, or their keys, stand in).
  async function load() {
    try { texts = await json('api/texts'); } catch { return false; }
    if (texts.locale) {
      document.documentElement.lang = texts.locale;
      dates = new Intl.DateTimeFormat(texts.locale, kDateForm);
    }
    return true;
  }

  async function start(active, session) {
    await load();
    fill('[data-w]', 'w');
    menu(active, session);
  }

  // The steps between the ticks of an axis of whole numbers (laps, gears): never a half.
  const kWholeSteps = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000];
  const steps = (scale, whole) => (whole.includes(scale) ? { incrs: kWholeSteps } : {});

  // A chart in `box`: x and any number of series, each {label, stroke, scale}; a shared
  // sync key ties the cursor and the zoom of charts together; `whole` names the scales
  // ('x', 'y') that count whole things and tick only at whole numbers.
  function chart(box, { title, x, series, height = 180, sync, scales = {}, bars = false, whole = [] }) {
    box.replaceChildren();
    const width = Math.max(box.clientWidth, 260);
    // Bars stand on zero, or their heights would lie about how much more one lap took;
    // and half a step of room either side keeps the first and last bars whole.
    const barScales = bars ? {
      x: { time: false, range: (u, min, max) => [min - 0.5, max + 0.5] },
      y: { range: (u, min, max) => [0, max > 0 ? max * 1.1 : 1] },
    } : {};
    const options = {
      title, width, height,
      scales: { x: { time: false }, ...barScales, ...scales },
      axes: [{ stroke: '#aaa', grid: { stroke: '#333' }, ...steps('x', whole) },
             { stroke: '#aaa', grid: { stroke: '#333' }, size: 50, ...steps('y', whole) }],
      series: [{ label: x.label }, ...series.map((s) => {
        // uPlot takes a key given as undefined for a value: only keys that hold one.
        const one = { label: s.label, stroke: s.stroke, scale: s.scale ?? 'y', width: 1.5,
          value: (u, v) => (v === null || v === undefined ? '–' : number(v, s.decimals ?? 1)) };
        if (bars) Object.assign(one, { fill: `${s.stroke}55`, paths: uPlot.paths.bars({ size: [0.6, 40] }) });
        return one;
      })],
      legend: { live: true },
    };
    if (sync) options.cursor = { sync: { key: sync, setSeries: true }, drag: { x: true, y: false } };
    for (const s of series) {
      if (s.scale && s.scale !== 'y' && !options.axes.some((a) => a.scale === s.scale)) {
        options.axes.push({ scale: s.scale, side: 1, stroke: s.stroke, grid: { show: false }, size: 50 });
      }
    }
    const plot = new uPlot(options, [x.values, ...series.map((s) => s.values)], box);
    new ResizeObserver(() => plot.setSize({ width: Math.max(box.clientWidth, 260), height })).observe(box);
    return plot;
  }

  return { json, word, number, convert, unit, lapTime, signed, date, param, element, load, start, chart };
})();
