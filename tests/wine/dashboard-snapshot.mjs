// One load of a panel's dashboard in Debian's chromium, for the drills:
//   node dashboard-snapshot.mjs BROWSER_TESTS URL STATE
// opens URL, waits until the page is in STATE (live, stopped, offline) and prints what it
// shows as one line of JSON (page.mjs's readPage). BROWSER_TESTS is the build's copy of
// tests/browser: its page.mjs, imported from there, finds the playwright-core that `npm ci`
// put beside it, and launches chromium as the browser tests do.
//
// playwright rather than `chromium --dump-dom`: the dump is taken when the page's virtual
// time budget runs out, which does not wait for the WebSocket, so a dump often shows the
// page still connecting; here the wait is for the page's own state.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// Generous, since the Windows simulator under Wine may still be starting; it only ends a
// broken run.
const kWaitMs = 60000;

const [browserTests, url, state] = process.argv.slice(2);
const { launchBrowser, readPage, waitForState } =
  await import(pathToFileURL(path.join(browserTests, 'page.mjs')).href);

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForState(page, state, kWaitMs);
  console.log(JSON.stringify(await readPage(page)));
} finally {
  await browser.close();
}
