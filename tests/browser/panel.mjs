// The programs behind the browser tests: the host simulator with the real plugin, and
// the panel (telvane_dashboard_panel) with a settings file of the test's own, each on a
// mapping name of the test's own. Every program is started here and ended here, by its
// own process.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';

export const binDir = process.env.TELVANE_BIN_DIR;
export const panelProgram = process.env.TELVANE_DASHBOARD_PANEL;
const kWaitMs = 10000;

let mappings = 0;

// A folder, a mapping name and a settings file for one test; remove() takes them away
// with whatever a killed program left under the mapping name.
export function testPlace() {
  const folder = mkdtempSync(path.join(tmpdir(), 'telvane-browser-'));
  const mapping = `TelvaneBrowser${process.pid}n${++mappings}`;
  return {
    folder,
    mapping,
    settings: path.join(folder, 'rFactor Telvane.ini'),
    remove() {
      rmSync(folder, { recursive: true, force: true });
      for (const name of [mapping, `${mapping}.writer`]) rmSync(`/dev/shm/${name}`, { force: true });
    },
  };
}

// The panel's settings, UTF-8: the dashboard on 127.0.0.1 and `port` (0: any).
export function writeSettings(file, {
  language = 'Español', units = 'Metric', scanTime = 50, port = 0, thresholds = {},
} = {}) {
  const limits = {
    MaxPneu: 100, MinPneu: 80, MaxMotor: 100, MinMotor: 90,
    MaxPress: 220, MinPress: 180, MaxFrens: 600, MinFrens: 300, ...thresholds,
  };
  const lines = [
    '[Opcions]', `Idioma=${language}`, `ScanTime=${scanTime}`, 'TipusConexio=0', `Unitats=${units}`,
    'PanellWeb=True', `PortWeb=${port}`, 'IPWeb=127.0.0.1',
    '[MaxMin]', ...Object.entries(limits).map(([key, value]) => `${key}=${value}`),
  ];
  writeFileSync(file, `${lines.join('\r\n')}\r\n`);
}

function environment(mapping) {
  return { ...process.env, TELVANE_MAPPING_NAME: mapping, QT_QPA_PLATFORM: 'offscreen' };
}

async function ended(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const timer = setTimeout(() => child.kill('SIGKILL'), kWaitMs);
  await once(child, 'exit');
  clearTimeout(timer);
}

// The host simulator driving the real plugin, four times faster than real time unless
// its options say otherwise.
export class HostSim {
  constructor(mapping, options = ['--speedup', '4']) {
    this.child = spawn(path.join(binDir, 'TelvaneHostSim'), options, {
      env: environment(mapping), stdio: 'ignore',
    });
  }

  async stop() {
    this.child.kill('SIGTERM');  // ends the session as the simulator would
    await ended(this.child);
  }
}

// The panel, answering one line for each line it is sent.
export class Panel {
  static async start(place) {
    const panel = new Panel(place);
    const first = await panel.reply();
    const ready = /^ready (\d+)$/.exec(first ?? '');
    if (!ready) throw new Error(`the panel did not start: ${first}\n${panel.errors}`);
    panel.port = Number(ready[1]);
    return panel;
  }

  constructor(place) {
    this.errors = '';
    this.child = spawn(panelProgram, ['--settings', place.settings], {
      env: environment(place.mapping), stdio: ['pipe', 'pipe', 'pipe'],
    });
    this.child.stderr.on('data', (chunk) => { this.errors += chunk; });
    this.lines = createInterface({ input: this.child.stdout })[Symbol.asyncIterator]();
  }

  get url() { return `http://127.0.0.1:${this.port}/`; }

  async reply() {
    const timer = new Promise((resolve) => setTimeout(resolve, kWaitMs, { done: true }));
    const next = await Promise.race([this.lines.next(), timer]);
    return next.done ? null : next.value;
  }

  async command(line) {
    this.child.stdin.write(`${line}\n`);
    const answer = await this.reply();
    if (answer === null) throw new Error(`no answer to "${line}"\n${this.errors}`);
    return answer;
  }

  // Stops the panel's timer and returns its window: {seq, controls: {Label1: {...}}}.
  async hold() { return JSON.parse(await this.command('hold')); }

  async resume() { await this.command('resume'); }

  async pages() { return Number(await this.command('pages')); }

  // Ends the panel as closing its window would, at the end of its input.
  async stop() {
    this.child.stdin.end();
    await ended(this.child);
  }
}
