// The dashboard page as the tests read it, and what each of its fields shows of the
// panel's window: a table of the tests' own, so that a field wired to the wrong control
// shows up as a difference.
import { chromium } from 'playwright-core';

export const PHONE = { width: 390, height: 844 };
export const PHONE_LANDSCAPE = { width: 844, height: 390 };
export const TABLET = { width: 1024, height: 1366 };

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // sixteen tabs of one site share four renderer processes: the test's machine
      // need not start sixteen at once
      '--renderer-process-limit=4'],
  });
}

const wheelControls = (first, count) =>
  Array.from({ length: count }, (_, i) => `Label${first + i}`);

// Page field -> panel control, by what the window shows where.
export const CONTROL_OF = {
  status: 'Label1', connection: 'Label15', notice: 'ConnectionNotice', vehicle: 'Label30',
  track: 'Label28', ambient: 'Label41', trackTemp: 'Label42', gear: 'Label14',
  rpm: 'ProgressBar3', speed: 'ProgressBar4', throttle: 'Label35', brake: 'Label36',
  waterCaption: 'Label19', water: 'Label17', oilCaption: 'Label20', oil: 'Label18',
  fuel: 'Label16', lapCaption: 'Label29', lap: 'Label32', fuelLastLapCaption: 'Label33',
  fuelLastLap: 'Label34', lapTimesCaption: 'Label31', best: 'Label22', last: 'Label23',
  position: 'Command1_3', limiter: 'Command1_1', pits: 'Command1_2', tc: 'Command1_4',
  abs: 'Command1_5', ignition: 'Command1_6', engine: 'Command1_7',
  ...Object.fromEntries(wheelControls(2, 12).map((c, i) => [`tyre${i}`, c])),
  ...Object.fromEntries(wheelControls(24, 4).map((c, i) => [`pressure${i}`, c])),
  ...Object.fromEntries(wheelControls(43, 4).map((c, i) => [`brakeTemp${i}`, c])),
  ...Object.fromEntries(wheelControls(37, 4).map((c, i) => [`wear${i}`, c])),
};
export const BOXES = ['water', 'oil', ...[...Array(12).keys()].map((i) => `tyre${i}`),
  ...[...Array(4).keys()].flatMap((i) => [`pressure${i}`, `brakeTemp${i}`])];
export const LIGHTS = ['position', 'limiter', 'pits', 'tc', 'abs', 'ignition', 'engine'];
export const BARS = { rpm: 'ProgressBar3', speed: 'ProgressBar4', throttleBar: 'ProgressBar1', brakeBar: 'ProgressBar2' };
export const MARKS = ['Shape1', 'Shape2', 'Shape3', 'Shape4'];

// Everything the page shows, as its DOM holds it.
export function readPage(page) {
  return page.evaluate(() => {
    const hex = (rgb) => {
      const parts = rgb.match(/\d+/g);
      if (!parts) return '';
      return `#${parts.slice(0, 3).map((p) => Number(p).toString(16).padStart(2, '0')).join('')}`.toUpperCase();
    };
    const fields = {};
    for (const element of document.querySelectorAll('[data-f]')) {
      fields[element.dataset.f] = {
        text: element.textContent,
        colour: element.style.backgroundColor ? hex(element.style.backgroundColor) : '',
        on: element.classList.contains('on'),
      };
    }
    const bars = {};
    for (const element of document.querySelectorAll('[data-bar]')) {
      bars[element.dataset.bar] = Number(element.style.getPropertyValue('--fill') || 0);
    }
    const slow = [...document.querySelectorAll('[data-wheel]')].map((w) => w.classList.contains('slow'));
    return {
      seq: Number(document.body.dataset.seq ?? -1),
      state: document.body.dataset.state,
      banner: document.getElementById('banner').textContent,
      speedUnit: document.getElementById('speedUnit').textContent,
      fields, bars, slow,
    };
  });
}

// Waits until the page shows message `seq` or a later one.
export async function waitForSeq(page, seq) {
  await page.waitForFunction((wanted) => Number(document.body.dataset.seq ?? -1) >= wanted, seq);
}

export function waitForState(page, state, timeout = 15000) {
  return page.waitForFunction((wanted) => document.body.dataset.state === wanted, state, { timeout });
}
