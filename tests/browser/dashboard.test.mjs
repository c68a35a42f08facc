// The dashboard in Debian's chromium against the whole panel fed by the host simulator:
// the page shows what the window shows, field by field, in the panel's units, language
// and alarm colours; it says when the simulator or the panel stops and comes back by
// itself; sixteen pages at once keep up while a socket that never reads is dropped.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { connect } from 'node:net';
import { after, before, test } from 'node:test';

import {
  BARS, BOXES, CONTROL_OF, LIGHTS, MARKS, PHONE, PHONE_LANDSCAPE, TABLET, launchBrowser, readPage,
  waitForState,
} from './page.mjs';
import { HostSim, Panel, testPlace, writeSettings } from './panel.mjs';

const HOT = '#FF8080';
const GOOD = '#80FF80';
const COLD = '#00C0C0';
const screenshots = 'screenshots';

let browser;
before(async () => {
  browser = await launchBrowser();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => browser?.close());

// The programs of one test, each ended after it.
async function startPanel(t, settings, simOptions = undefined) {
  const place = testPlace();
  t.after(() => place.remove());
  writeSettings(place.settings, settings);
  const sim = new HostSim(place.mapping, simOptions);
  t.after(() => sim.stop());
  const panel = await Panel.start(place);
  t.after(() => panel.stop());
  assert.notEqual(panel.port, 0, 'the dashboard listens');
  return { place, sim, panel };
}

// The car out on track: past the real-time gate, laps and colours shown.
function waitForDriving(page) {
  return page.waitForFunction(() => document.body.dataset.state === 'live'
    && document.querySelector('[data-f="lap"]').textContent !== '', null, { timeout: 20000 });
}

// Stops the panel and waits until the page shows its last message: then both show the
// same reading.
async function heldTogether(panel, page) {
  const window = await panel.hold();
  await page.waitForFunction((seq) => Number(document.body.dataset.seq) === seq, window.seq);
  return { window, shown: await readPage(page) };
}

function assertSameAsPanel({ window, shown }) {
  const { controls } = window;
  assert.deepEqual(Object.keys(shown.fields).sort(), Object.keys(CONTROL_OF).sort(),
    'the page shows exactly the fields compared here');
  for (const [key, control] of Object.entries(CONTROL_OF)) {
    assert.equal(shown.fields[key].text, controls[control].text, `text of ${key} (${control})`);
  }
  for (const key of BOXES) assert.equal(shown.fields[key].colour, controls[CONTROL_OF[key]].bg, `colour of ${key}`);
  for (const key of LIGHTS) assert.equal(shown.fields[key].on, controls[CONTROL_OF[key]].enabled, `light ${key}`);
  for (const [key, control] of Object.entries(BARS)) {
    assert.ok(Math.abs(shown.bars[key] - controls[control].fill) < 0.001, `bar ${key}`);
  }
  MARKS.forEach((shape, wheel) => assert.equal(shown.slow[wheel], !controls[shape].hidden, `mark ${shape}`));
}

function assertColours(shown, expected) {
  for (const [prefix, colour] of Object.entries(expected)) {
    const keys = BOXES.filter((key) => key === prefix || key.replace(/\d+$/, '') === prefix);
    for (const key of keys) assert.equal(shown.fields[key].colour, colour, `${key} is ${colour}`);
  }
}

test('the page shows what the window shows, in its units, language and colours', async (t) => {
  // Thresholds that put every tyre over its top, every brake under its bottom and the
  // engine and pressures in between.
  const { panel } = await startPanel(t, {
    thresholds: {
      MaxPneu: 1, MinPneu: 0, MaxFrens: 5000, MinFrens: 4000, MaxMotor: 1000, MinMotor: 0,
      MaxPress: 2000, MinPress: 0,
    },
  });
  const page = await browser.newPage({ viewport: PHONE });
  t.after(() => page.close());
  await page.goto(panel.url);
  await waitForDriving(page);

  let both = await heldTogether(panel, page);
  assertSameAsPanel(both);
  assert.equal(both.shown.state, 'live');
  assert.equal(both.shown.speedUnit, 'km/h');
  assert.equal(both.shown.fields.waterCaption.text, 'Agua');
  assert.match(both.shown.fields.brakeTemp0.text, /\u00BAC$/);
  assertColours(both.shown, { tyre: HOT, brakeTemp: COLD, water: GOOD, oil: GOOD, pressure: GOOD });

  await page.screenshot({ path: `${screenshots}/dashboard-phone.png` });
  await page.setViewportSize(PHONE_LANDSCAPE);
  await page.screenshot({ path: `${screenshots}/dashboard-phone-landscape.png` });
  await page.setViewportSize(TABLET);
  await page.screenshot({ path: `${screenshots}/dashboard-tablet.png` });
  await page.setViewportSize(PHONE);

  // English and imperial units from the menu: the page follows without a reload.
  await panel.command('language English');
  await panel.command('units Imperial');
  await panel.resume();
  await page.waitForFunction(() => /\u00BAF$/.test(document.querySelector('[data-f="brakeTemp0"]').textContent)
    && document.querySelector('[data-f="waterCaption"]').textContent === 'Water');
  both = await heldTogether(panel, page);
  assertSameAsPanel(both);
  assert.equal(both.shown.speedUnit, 'mph');
  assert.match(both.shown.fields.pressure0.text, /PSI$/);
  assert.match(both.shown.fields.fuel.text, /G$/);
  assertColours(both.shown, { tyre: HOT, brakeTemp: COLD, water: GOOD, oil: GOOD, pressure: GOOD });
});

test('the page says when the simulator stops and when the panel goes, and comes back by itself', async (t) => {
  const { place, sim, panel } = await startPanel(t, { language: 'Deutsch' });
  const page = await browser.newPage({ viewport: PHONE });
  t.after(() => page.close());
  await page.goto(panel.url);
  await waitForState(page, 'live');

  await sim.stop();
  await waitForState(page, 'stopped');
  const stopped = await heldTogether(panel, page);
  assert.equal(stopped.shown.banner, stopped.window.controls.Label1.text);
  assert.equal(stopped.shown.banner, 'rFactor NICHT GESTARTET');

  await panel.stop();
  await waitForState(page, 'offline');
  assert.equal((await readPage(page)).banner, 'KEINE VERBINDUNG ZUM PANEL, NEUER VERSUCH...');

  // The panel and the simulator start again on the same port; the page is not reloaded.
  writeSettings(place.settings, { language: 'Deutsch', port: panel.port });
  const again = new HostSim(place.mapping);
  t.after(() => again.stop());
  const restarted = await Panel.start(place);
  t.after(() => restarted.stop());
  assert.equal(restarted.port, panel.port);
  await waitForState(page, 'live', 20000);
  assertSameAsPanel(await heldTogether(restarted, page));
});

// A WebSocket opened by hand that, once open, never reads again.
function stalledSocket(port) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write(`GET /ws HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n`
        + 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n');
    });
    socket.once('data', (data) => {
      socket.pause();
      if (data.toString().startsWith('HTTP/1.1 101')) resolve(socket); else reject(new Error(String(data)));
    });
    socket.on('error', () => {});  // the server's drop
  });
}

test('sixteen pages keep up while a socket that never reads is dropped', async (t) => {
  const { panel } = await startPanel(t);
  const until = async (condition, what) => {
    const deadline = Date.now() + 20000;
    while (!(await condition())) {
      assert.ok(Date.now() < deadline, what);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  };
  // The stalled socket first: it fills up while the pages open.
  const stalled = await stalledSocket(panel.port);
  t.after(() => stalled.destroy());
  await until(async () => await panel.pages() === 1, 'the socket is counted as a page once open');

  const context = await browser.newContext({ viewport: PHONE });
  t.after(() => context.close());
  const pages = await Promise.all(Array.from({ length: 16 }, () => context.newPage()));
  await Promise.all(pages.map((page) => page.goto(panel.url)));
  await Promise.all(pages.map((page) => waitForState(page, 'live')));

  const seqOf = (page) => page.evaluate(() => Number(document.body.dataset.seq));
  const advancing = async () => {
    const before = await Promise.all(pages.map(seqOf));
    await Promise.all(pages.map((page, i) => page.waitForFunction(
      (seq) => Number(document.body.dataset.seq) > seq + 5, before[i])));
  };
  await until(async () => await panel.pages() === 16, 'the socket that never reads is dropped, the pages stay');
  await advancing();
});

// Laps at fifty times real time: the strategy block fills once a lap has been seen whole,
// and the delta bar runs on the next lap, its colour and length following its figure.
test('the strategy block and the delta bar show the laps driven', async (t) => {
  const { panel } = await startPanel(t, { language: 'English', scanTime: 10 },
    ['--speedup', '50', '--scoring-rate', '30']);
  const page = await browser.newPage({ viewport: PHONE });
  t.after(() => page.close());
  await page.goto(panel.url);
  await page.waitForFunction(() => document.querySelector('[data-s="fuelPerLap.t"]').textContent !== '-'
    && document.querySelector('[data-s="delta.t"]').textContent !== '-'
    && document.querySelector('[data-s="fuelPerLap.t"]').textContent !== '', null, { timeout: 40000 });
  await panel.hold();
  await page.waitForTimeout(200);  // the last message shown
  const shown = await page.evaluate(() => {
    const text = (key) => document.querySelector(`[data-s="${key}"]`).textContent;
    const delta = document.querySelector('.strategy .delta');
    const bar = document.querySelector('#deltaBar .fill');
    return {
      title: text('title'), perLapCaption: text('fuelPerLap.c'), perLap: text('fuelPerLap.t'),
      laps: text('lapsOfFuel.t'), toAdd: text('fuelToAdd.t'), delta: text('delta.t'),
      ahead: delta.classList.contains('ahead'), behind: delta.classList.contains('behind'),
      share: Number(getComputedStyle(bar).getPropertyValue('--delta')),
      colour: getComputedStyle(bar).backgroundColor,
    };
  });
  assert.equal(shown.title, 'Strategy');
  assert.equal(shown.perLapCaption, 'Fuel per lap');
  assert.match(shown.perLap, /^\d+\.\d\dL$/);
  const perLap = Number(shown.perLap.slice(0, -1));
  assert.ok(perLap > 0.5 && perLap < 10, `a lap burns ${perLap} L`);
  assert.match(shown.laps, /^\d+\.\d$/);
  assert.match(shown.toAdd, /^\d+\.\d\dL$/);
  assert.match(shown.delta, /^[+-]\d+\.\d\d$/);
  const seconds = Number(shown.delta);
  assert.ok(Math.abs(seconds) < 30, `the delta is ${seconds} s`);
  assert.equal(shown.ahead, seconds < 0);
  assert.equal(shown.behind, seconds > 0);
  assert.ok(Math.abs(Math.abs(shown.share) - Math.min(Math.abs(seconds) / 2, 1)) < 0.01, 'the bar\'s length');
  if (seconds !== 0) assert.equal(shown.colour, seconds < 0 ? 'rgb(48, 208, 96)' : 'rgb(255, 64, 64)');
  await page.screenshot({ path: `${screenshots}/dashboard-strategy.png`, fullPage: true });
});
