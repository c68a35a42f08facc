// The team page in Debian's chromium against the whole panel fed by the host simulator,
// with a Mosquitto of the test's own on 127.0.0.1 (anonymous, no TLS: the broker's own
// faults are tests/team's): the panel publishes its car and watches its team, and the
// page shows the car's card online with its driver, lap and fuel, from /api/team only.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, writeFileSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser } from './page.mjs';
import { HostSim, Panel, testPlace } from './panel.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
  mkdirSync('screenshots', { recursive: true });
});
after(async () => browser?.close());

async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

function listens(port) {
  return new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

// The broker, ended by its own process after the test.
async function startBroker(t, folder) {
  const port = await freePort();
  const conf = path.join(folder, 'mosquitto.conf');
  const user = process.getuid() === 0 ? ['user root'] : [];
  writeFileSync(conf, [...user, `listener ${port} 127.0.0.1`, 'allow_anonymous true', 'persistence false', ''].join('\n'));
  const child = spawn('/usr/sbin/mosquitto', ['-c', conf], { stdio: 'ignore' });
  t.after(async () => {
    if (child.exitCode === null && child.signalCode === null) {
      child.kill('SIGKILL');
      await once(child, 'exit');
    }
  });
  for (let i = 0; i < 250 && !(await listens(port)); i += 1) await new Promise((r) => setTimeout(r, 40));
  assert.ok(await listens(port), 'the broker listens');
  return port;
}

// The panel of a team of one car, "car 1" of "Blue", publishing and watching through
// the test's broker; the page open on its team view.
async function openTeamPage(t, { language = 'English', units = 'Metric' } = {}) {
  const place = testPlace();
  t.after(() => place.remove());
  const brokerPort = await startBroker(t, place.folder);
  writeFileSync(place.settings, [
    '[Opcions]', `Idioma=${language}`, `Unitats=${units}`, 'ScanTime=50', 'TipusConexio=0',
    'PanellWeb=True', 'PortWeb=0', 'IPWeb=127.0.0.1',
    '[Equip]', 'Publica=True', 'Mira=True', 'Equip=Blue', 'Cotxe=car 1',
    'Servidor=127.0.0.1', `Port=${brokerPort}`, 'TLS=False', '',
  ].join('\r\n'));
  const sim = new HostSim(place.mapping);
  t.after(() => sim.stop());
  const panel = await Panel.start(place);
  t.after(() => panel.stop());

  const page = await browser.newPage({ viewport: { width: 800, height: 400 } });
  t.after(() => page.close());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  t.after(() => assert.deepEqual(errors, [], 'no script error'));
  await page.goto(`${panel.url}team.html`);
  return { panel, page };
}

const cardOf = (page) => page.evaluate(() => Object.fromEntries(
  [...document.querySelectorAll('.car [data-f], .car [data-w]')]
    .map((e) => [e.dataset.f ?? `caption:${e.dataset.w}`, e.textContent])));

test('the team page shows the panel\'s own car online, from the broker', async (t) => {
  const { page } = await openTeamPage(t);
  await page.waitForFunction(() => {
    const card = document.querySelector('.car[data-car="car 1"]');
    return card && card.dataset.presence === 'online'
      && card.querySelector('[data-f="driver"]').textContent !== '–'
      && card.querySelector('[data-f="fuel"]').textContent.endsWith(' L');
  }, null, { timeout: 30000 });
  const card = await page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('.car [data-f]')].map((e) => [e.dataset.f, e.textContent])));
  assert.equal(card.car, 'car 1');
  assert.match(card.presence, /^online · /);
  assert.match(card.tyres, /^-?\d+ -?\d+ -?\d+ -?\d+$/, 'four tyre figures, one a wheel');
  assert.equal(await page.textContent('#team'), 'Blue');
  assert.match(await page.textContent('#status'), /^connected to the team's broker 127\.0\.0\.1$/);
  await page.screenshot({ path: 'screenshots/team-en-metric.png' });
});

// A German panel in imperial units: the card's words are the panel's, and its figures are
// /api/team's metric ones converted as the window converts them.
test('the team page speaks the panel\'s language and shows its units', async (t) => {
  const { panel, page } = await openTeamPage(t, { language: 'Deutsch', units: 'Imperial' });
  await page.waitForFunction(() => {
    const card = document.querySelector('.car[data-car="car 1"]');
    return card && card.dataset.presence === 'online' && card.querySelector('[data-f="fuel"]').textContent.endsWith(' gal');
  }, null, { timeout: 30000 });
  // With the panel's timer held /api/team stands still: after two turns of the page it
  // shows what the answer says.
  await panel.hold();
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const card = await cardOf(page);
  const view = await page.evaluate(async () => (await fetch('api/team')).json());
  await panel.resume();
  const { live } = view.cars.find((c) => c.car === 'car 1');
  // The decimal sign is the system's, as the window writes it.
  const { decimal } = await page.evaluate(async () => (await fetch('api/texts')).json());
  const german = (value, decimals) => value.toFixed(decimals).replace('.', decimal);
  const fahrenheit = (celsius) => celsius * 1.8 + 32;
  assert.equal(await page.textContent('#status'), 'verbunden mit dem Team-Server 127.0.0.1');
  assert.equal(view.status, 'verbunden mit dem Team-Server 127.0.0.1');
  assert.match(card.presence, /^online · (jetzt|vor \d+ s)$/);
  assert.deepEqual(
    [card['caption:place'], card['caption:lap'], card['caption:last'], card['caption:best'], card['caption:fuelLeft']],
    ['Pl.', 'Runde', 'Letzte', 'Beste', 'Rest']);
  assert.equal(card['caption:tyreTemps'], 'Reifentemp. \u00BAF');
  assert.equal(card['caption:pressures'], 'Reifendruck psi');
  assert.equal(card['caption:brakeTemps'], 'Bremstemp. \u00BAF');
  assert.equal(card.fuel, `${german(live.fuel * 0.264172052358, 1)} gal`);
  assert.equal(card.speed, `${german(live.speed * 0.621371192237, 0)} mph`);
  assert.equal(card.brakes, live.brakeTemps.map((c) => german(fahrenheit(c), 0)).join(' '));
  assert.equal(card.pressures, live.tyrePressures.map((kpa) => german(kpa * 0.1451352418559, 0)).join(' '));
  const tyres = [0, 3, 6, 9].map((i) => german(fahrenheit((live.tyreTemps[i] + live.tyreTemps[i + 1] + live.tyreTemps[i + 2]) / 3), 0));
  assert.equal(card.tyres, tyres.join(' '));
  assert.ok(live.fuel > 0 && live.brakeTemps.some((c) => c > 0), 'the car published figures to convert');
  await page.screenshot({ path: 'screenshots/team-de-imperial.png' });
});
