// bench_web's browser: node pages.mjs URL PAGES SECONDS
// Opens PAGES tabs of the dashboard in Debian's chromium, prints "open" once each shows
// the panel, lets them run for SECONDS, then prints "stamps" and one line per message
// each page showed: "seq ms", ms being the system clock when its DOM held the message.
import { createRequire } from 'node:module';

const require = createRequire(`${process.env.TELVANE_NODE_MODULES}/`);
const { chromium } = require('playwright-core');

const [url, pageCount, seconds] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];

// In the page, before its own script: notes when each message number lands in the DOM.
function noteStamps() {
  window.telvaneStamps = [];
  new MutationObserver(() => {
    window.telvaneStamps.push([Number(document.body.dataset.seq), performance.timeOrigin + performance.now()]);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-seq'] });
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // every tab counts, not only the one in front
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'],
});
const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
await context.addInitScript(noteStamps);
const pages = await Promise.all(Array.from({ length: pageCount }, () => context.newPage()));
await Promise.all(pages.map((page) => page.goto(url)));
await Promise.all(pages.map((page) => page.waitForFunction(() => document.body.dataset.state === 'live')));
await Promise.all(pages.map((page) => page.evaluate(() => { window.telvaneStamps = []; })));
process.stdout.write('open\n');
await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const stamps = await Promise.all(pages.map((page) => page.evaluate(() => window.telvaneStamps)));
await browser.close();
process.stdout.write('stamps\n');
for (const [seq, ms] of stamps.flat()) process.stdout.write(`${seq} ${ms.toFixed(3)}\n`);
