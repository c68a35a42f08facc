// The history pages in Debian's chromium against the whole panel, whose session file the
// test prepared (telvane_sample_sessions) beside its settings file: each page shows the
// file's rows and draws its charts, in the panel's language and units, and leads to the
// next; pictures of each land in screenshots/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { PHONE, TABLET, launchBrowser } from './page.mjs';
import { Panel, testPlace, writeSettings } from './panel.mjs';

const screenshots = 'screenshots';
const sampleProgram = process.env.TELVANE_SAMPLE_SESSIONS;

let browser;
before(async () => {
  browser = await launchBrowser();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => browser?.close());

async function startPanel(t, settings) {
  const place = testPlace();
  t.after(() => place.remove());
  writeSettings(place.settings, settings);
  execFileSync(sampleProgram, [path.join(place.folder, 'Telvane sessions.db')]);
  const panel = await Panel.start(place);
  t.after(() => panel.stop());
  assert.notEqual(panel.port, 0, 'the dashboard listens');
  return panel;
}

// A page of its own that fails the test on any script error or refused load.
async function openPage(t, viewport) {
  const page = await browser.newPage({ viewport });
  t.after(() => page.close());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  t.after(() => assert.deepEqual(errors, [], 'no script error, nothing refused'));
  return page;
}

async function visit(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 10000 });
}

const rows = (page) => page.$$eval('.scroll tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
const canvases = (page) => page.$$eval('.chart canvas', (list) => list.filter((c) => c.width > 0 && c.height > 0).length);

test('each page shows the session file and draws its charts', async (t) => {
  const panel = await startPanel(t, { language: 'English' });
  const page = await openPage(t, TABLET);

  await visit(page, `${panel.url}sessions.html`);
  const sessions = await rows(page);
  assert.equal(sessions.length, 3);
  assert.deepEqual(sessions.map((r) => [r[1], r[3]]),
    [['Circuit Test 4 km', '8'], ['Monza', '0'], ['Circuit Test 4 km', '2']], 'newest first, with lap counts');
  assert.match(sessions[0][4], /^1:\d\d\.\d{3}$/, 'the best lap as a lap time');
  assert.equal(await page.textContent('h1'), 'Sessions');
  await page.screenshot({ path: `${screenshots}/history-sessions-tablet.png`, fullPage: true });

  await Promise.all([page.waitForURL(/laps\.html\?session=\d+$/), page.click('.scroll tbody tr:first-child a')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  const laps = await rows(page);
  assert.equal(laps.length, 8);
  assert.deepEqual(laps.map((r) => r[0]), ['1', '2', '3', '4', '5', '6', '7', '8']);
  assert.equal(laps.filter((r) => r[2] === '+0.000').length, 1, 'one lap is the best');
  assert.match(laps[7][1], /incomplete/);
  assert.equal(await canvases(page), 2, 'lap times and fuel drawn');
  assert.match(await page.textContent('.figures'), /Average fuel \(green laps\)/);
  await page.screenshot({ path: `${screenshots}/history-laps-tablet.png`, fullPage: true });
  const session = new URL(page.url()).searchParams.get('session');

  await visit(page, `${panel.url}stint.html?session=${session}`);
  assert.equal((await rows(page)).length, 8);
  assert.equal(await canvases(page), 4, 'one chart per wheel');
  await page.screenshot({ path: `${screenshots}/history-stint-tablet.png`, fullPage: true });

  await visit(page, `${panel.url}compare.html?session=${session}`);
  assert.equal(await canvases(page), 7, 'six channels and the time difference');
  const [a, b] = await page.$$eval('select', (list) => list.map((s) => s.selectedOptions[0].textContent));
  assert.match(a, /^Lap 7 /, 'the last lap with a trace by default');
  assert.match(b, /Best lap$/, 'against the best lap of the car on the track');
  await page.screenshot({ path: `${screenshots}/history-compare-tablet.png`, fullPage: true });
});

test('the pages follow the panel language and units and fit a phone', async (t) => {
  const panel = await startPanel(t, { language: 'Català', units: 'Imperial' });
  const page = await openPage(t, PHONE);
  await visit(page, `${panel.url}sessions.html`);
  assert.equal(await page.textContent('h1'), 'Sessions');
  assert.deepEqual(await page.$$eval('.scroll thead th', (ths) => ths.map((th) => th.textContent)),
    ['Data', 'Circuit', 'Vehicle', 'Voltes', 'Millor volta']);
  // The newest session's date as Catalan writes it, not as the browser's own locale would.
  const started = new Date(1767337200000);
  const catalan = new Intl.DateTimeFormat('ca-ES', { dateStyle: 'short', timeStyle: 'short' }).format(started);
  const browsers = await page.evaluate((ms) => new Intl.DateTimeFormat(undefined,
    { dateStyle: 'short', timeStyle: 'short' }).format(new Date(ms)), started.getTime());
  assert.notEqual(catalan, browsers, 'the browser\'s own locale writes dates otherwise');
  assert.equal((await rows(page))[0][0], catalan);
  const link = await page.getAttribute('.scroll tbody tr:first-child a', 'href');
  await visit(page, `${panel.url}${link}`);
  const heads = await page.$$eval('.scroll thead th', (ths) => ths.map((th) => th.textContent));
  assert.ok(heads.includes('Velocitat punta (mph)'), heads.join(' | '));
  assert.ok(heads.includes('Consum (gal)'), heads.join(' | '));
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(width <= PHONE.width, `the page is no wider than the phone (${width}), only its table scrolls`);
  await page.screenshot({ path: `${screenshots}/history-laps-phone.png`, fullPage: true });
  const session = new URL(page.url()).searchParams.get('session');
  await visit(page, `${panel.url}compare.html?session=${session}`);
  assert.equal(await canvases(page), 7);
  await page.screenshot({ path: `${screenshots}/history-compare-phone.png`, fullPage: true });
});

// Every uPlot a page makes, kept in window.plots: each axis keeps the ticks it drew
// (_splits), which the canvas shows only as pixels.
function recordPlots() {
  let Plot;
  Object.defineProperty(window, 'uPlot', {
    configurable: true,
    get: () => Plot,
    set: (Original) => {
      Plot = class extends Original {
        constructor(...args) {
          super(...args);
          (window.plots ??= []).push(this);
        }
      };
    },
  });
}

// The ticks of each chart's axes on the page once drawn: [{title, axes: [{scale, ticks}]}].
async function drawnTicks(page) {
  await page.waitForFunction(() => (window.plots ?? []).length > 0 && window.plots.every((u) => u.axes.every((a) => a._splits)));
  return page.evaluate(() => window.plots.map((u) => ({
    title: u.root.querySelector('.u-title')?.textContent ?? '',
    axes: u.axes.map((a) => ({ scale: a.scale, ticks: [...a._splits] })),
  })));
}

// Where a table's header's text and its column's texts stand across the page: every
// header whose text shares no x with any of its column's texts.
const headsBesideTheirColumns = (page) => page.$$eval('.scroll table', (tables) => tables.flatMap((table) => {
  const span = (cell) => {
    const range = document.createRange();
    range.selectNodeContents(cell);
    const box = range.getBoundingClientRect();
    return [box.left, box.right];
  };
  return [...table.tHead.rows[0].cells].flatMap((th, i) => {
    const [left, right] = span(th);
    const cells = [...table.tBodies[0].rows].map((row) => span(row.cells[i])).filter(([l, r]) => r > l);
    if (cells.length === 0) return [];
    const columnLeft = Math.min(...cells.map(([l]) => l));
    const columnRight = Math.max(...cells.map(([, r]) => r));
    return left < columnRight && right > columnLeft ? [] : [`${th.textContent} ${left}–${right} over ${columnLeft}–${columnRight}`];
  });
}));

const notWhole = (ticks) => ticks.filter((v) => !Number.isInteger(v));

// Laps and gears are whole: their axes tick only at whole numbers, at any width and any
// zoom; and every table's headers stand over their columns.
test('lap and gear axes tick whole numbers and headers sit over their columns', async (t) => {
  const panel = await startPanel(t, { language: 'Deutsch', units: 'Imperial' });
  for (const viewport of [{ width: 1280, height: 800 }, PHONE]) {
    const page = await openPage(t, viewport);
    await page.addInitScript(recordPlots);
    const where = `${viewport.width} px`;

    await visit(page, `${panel.url}sessions.html`);
    assert.deepEqual(await headsBesideTheirColumns(page), [], `sessions at ${where}`);
    await page.screenshot({ path: `${screenshots}/history-sessions-${viewport.width}.png`, fullPage: true });
    const sessions = await page.$$eval('.scroll tbody a', (links) => links.map((a) => a.getAttribute('href')));
    // The newest session's eight laps and the oldest's two: few laps over a wide axis.
    for (const link of [sessions[0], sessions[2]]) {
      await visit(page, `${panel.url}${link}`);
      assert.deepEqual(await headsBesideTheirColumns(page), [], `${link} at ${where}`);
      const charts = await drawnTicks(page);
      assert.equal(charts.length, 2);
      // The fuel bars stand on zero, and the first and last laps' bars are drawn whole.
      const fuel = await page.evaluate(() => window.plots.map((u) => ({
        title: u.root.querySelector('.u-title')?.textContent ?? '', y: u.scales.y.min,
        x: [u.scales.x.min, u.scales.x.max], laps: [u.data[0][0], u.data[0].at(-1)],
      })).find((c) => c.title.startsWith('Verbrauch')));
      assert.equal(fuel.y, 0, `${link} fuel bars at ${where}`);
      assert.ok(fuel.x[0] < fuel.laps[0] && fuel.x[1] > fuel.laps[1], `${link} fuel bars at ${where}: ${fuel.x} for ${fuel.laps}`);
      for (const chart of charts) {
        const laps = chart.axes.find((a) => a.scale === 'x').ticks;
        assert.ok(laps.length >= 2, `${chart.title}: laps ${laps}`);
        assert.deepEqual(notWhole(laps), [], `${link} ${chart.title} at ${where}: laps ${laps}`);
      }
      await page.screenshot({ path: `${screenshots}/history-laps-${sessions.indexOf(link)}-${viewport.width}.png`, fullPage: true });
      const session = new URL(page.url()).searchParams.get('session');
      await visit(page, `${panel.url}stint.html?session=${session}`);
      assert.deepEqual(await headsBesideTheirColumns(page), [], `stint ${session} at ${where}`);
      for (const chart of await drawnTicks(page)) {
        const laps = chart.axes.find((a) => a.scale === 'x').ticks;
        assert.deepEqual(notWhole(laps), [], `stint ${chart.title} at ${where}: laps ${laps}`);
      }
    }

    await visit(page, `${panel.url}${sessions[0].replace('laps.html', 'compare.html')}`);
    await drawnTicks(page);
    // Zoomed in to a stretch of the lap, the gears span little of the axis.
    const gears = [];
    for (const [from, to] of [[0, 4000], [0, 150], [150, 400]]) {
      const ticks = await page.evaluate(async ([min, max]) => {
        const gear = window.plots.find((u) => u.root.querySelector('.u-title').textContent === 'Gang');
        gear.setScale('x', { min: min * 3.280839895, max: max * 3.280839895 });
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        return gear.axes.find((a) => a.scale === 'y')._splits;
      }, [from, to]);
      assert.ok(ticks.length >= 1, `gear ticks ${from}–${to} m`);
      gears.push(...ticks);
      assert.deepEqual(notWhole(ticks), [], `gear ticks ${from}–${to} m at ${where}: ${ticks}`);
    }
    assert.ok(new Set(gears).size >= 2, `the gear axis ticks at more than one gear: ${gears}`);
    await page.screenshot({ path: `${screenshots}/history-compare-zoomed-${viewport.width}.png`, fullPage: true });
  }
});

test('the live page links to the history pages', async (t) => {
  const panel = await startPanel(t, { language: 'English' });
  const page = await openPage(t, PHONE);
  await page.goto(panel.url);
  await Promise.all([page.waitForURL(/sessions\.html$/), page.click('#history')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal((await rows(page)).length, 3);
});
