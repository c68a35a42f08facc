// The team page in Debian's chromium against the whole panel fed by the host simulator,
// with a Mosquitto of the test's own on 127.0.0.1 (anonymous, no TLS: the broker's own
// faults are tests/team's): the panel publishes its car and watches its team, and the
// page shows the car's card online with its driver, lap and fuel, from /api/team only.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { writeFileSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser } from './page.mjs';
import { HostSim, Panel, testPlace } from './panel.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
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

test('the team page shows the panel\'s own car online, from the broker', async (t) => {
  const place = testPlace();
  t.after(() => place.remove());
  const brokerPort = await startBroker(t, place.folder);
  writeFileSync(place.settings, [
    '[Opcions]', 'Idioma=English', 'ScanTime=50', 'TipusConexio=0',
    'PanellWeb=True', 'PortWeb=0', 'IPWeb=127.0.0.1',
    '[Equip]', 'Publica=True', 'Mira=True', 'Equip=Blue', 'Cotxe=car 1',
    'Servidor=127.0.0.1', `Port=${brokerPort}`, 'TLS=False', '',
  ].join('\r\n'));
  const sim = new HostSim(place.mapping);
  t.after(() => sim.stop());
  const panel = await Panel.start(place);
  t.after(() => panel.stop());

  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(`${panel.url}team.html`);
  await page.waitForFunction(() => {
    const card = document.querySelector('.car[data-car="car 1"]');
    return card && card.dataset.presence === 'online'
      && card.querySelector('[data-f="driver"]').textContent !== '–'
      && card.querySelector('[data-f="fuel"]').textContent.endsWith(' l');
  }, null, { timeout: 30000 });
  const card = await page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('.car [data-f]')].map((e) => [e.dataset.f, e.textContent])));
  assert.equal(card.car, 'car 1');
  assert.match(card.presence, /^online · /);
  assert.match(card.tyres, /^-?\d+ -?\d+ -?\d+ -?\d+$/, 'four tyre figures, one a wheel');
  assert.equal(await page.textContent('#team'), 'Blue');
  assert.match(await page.textContent('#status'), /^connected to the team's broker 127\.0\.0\.1$/);
});
