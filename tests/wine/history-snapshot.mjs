// The history pages of a panel as Debian's chromium shows them, for the drills:
//   node history-snapshot.mjs BROWSER_TESTS URL
// opens URL's sessions page, then the laps and compare pages of each session it lists
// (the newest three), each once it says it is ready, and prints what they show as one
// line of JSON: {sessions: [{id, cells}], laps: {id: [cells...]}, compare: {id: {charts,
// options}}}. BROWSER_TESTS as for dashboard-snapshot.mjs.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// Generous: the Windows panel under Wine answers more slowly; it only ends a broken run.
const kWaitMs = 60000;
const kSessions = 3;

const [browserTests, url] = process.argv.slice(2);
const { launchBrowser } = await import(pathToFileURL(path.join(browserTests, 'page.mjs')).href);

const rows = (page) => page.$$eval('.scroll tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const visit = async (address) => {
    await page.goto(address);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: kWaitMs });
  };
  await visit(`${url}sessions.html`);
  const ids = await page.$$eval('.scroll tbody tr a', (links) => links.map((a) => new URL(a.href).searchParams.get('session')));
  const sessions = (await rows(page)).map((cells, i) => ({ id: ids[i], cells }));
  const laps = {};
  const compare = {};
  for (const { id } of sessions.slice(0, kSessions)) {
    await visit(`${url}laps.html?session=${id}`);
    laps[id] = await rows(page);
    await visit(`${url}compare.html?session=${id}`);
    compare[id] = {
      charts: await page.$$eval('.chart canvas', (list) => list.filter((c) => c.width > 0 && c.height > 0).length),
      options: await page.$$eval('#lap-a option', (list) => list.map((o) => o.textContent)),
    };
  }
  console.log(JSON.stringify({ sessions, laps, compare }));
} finally {
  await browser.close();
}
