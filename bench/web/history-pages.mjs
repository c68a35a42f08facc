// bench_history_pages's browser: node history-pages.mjs URL LAPS_SESSION COMPARE_SESSION LOADS SECONDS
// Opens the history pages in Debian's chromium; once both have loaded once, prints
// "shown ROWS CHARTS" (the laps page's table rows, the compare page's charts drawn) and
// "idle", and waits SECONDS, prints "busy" and loads the laps and compare pages in turn
// for SECONDS, then prints "measure" and loads each LOADS times, printing "laps MS" or
// "compare MS" for each: from the start of its navigation to the first frame after the
// page said it was ready.
import { createRequire } from 'node:module';

const require = createRequire(`${process.env.TELVANE_NODE_MODULES}/`);
const { chromium } = require('playwright-core');

const [url, lapsSession, compareSession, loads, seconds] = process.argv.slice(2);
const pages = {
  laps: `${url}laps.html?session=${lapsSession}`,
  compare: `${url}compare.html?session=${compareSession}`,
};

// In the page, before its own script: the time of the first frame after the page is ready.
function noteReady() {
  new MutationObserver((_, observer) => {
    if (document.body?.dataset.state !== 'ready') return;
    observer.disconnect();
    requestAnimationFrame(() => { window.telvaneReadyMs = performance.now(); });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext({ viewport: { width: 1024, height: 1366 } });
await context.addInitScript(noteReady);
const page = await context.newPage();

async function load(key) {
  await page.goto(pages[key]);
  await page.waitForFunction(() => window.telvaneReadyMs !== undefined, null, { timeout: 30000 });
  return page.evaluate(() => window.telvaneReadyMs);
}

try {
  // What is measured is the whole page: every lap in the table, every chart drawn.
  await load('laps');
  const rows = await page.$$eval('.scroll tbody tr', (list) => list.length);
  await load('compare');
  const charts = await page.$$eval('.chart canvas', (list) => list.filter((c) => c.width > 0).length);
  process.stdout.write(`shown ${rows} ${charts}\n`);
  process.stdout.write('idle\n');
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  process.stdout.write('busy\n');
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await load('laps');
    await load('compare');
  }
  process.stdout.write('measure\n');
  for (const key of ['laps', 'compare']) {
    for (let i = 0; i < Number(loads); i += 1) process.stdout.write(`${key} ${(await load(key)).toFixed(3)}\n`);
  }
} finally {
  await browser.close();
}
