// Opens one quiz page as a pupil would, from file:// in the system's
// Chromium with no network, types an answer into the first box and prints
// the verdict the page gives. For the release archive's test, which opens
// an example's page from the unzipped archive.
//
//   node open_page.mjs PAGE.html ANSWER
//
// Exits 0 when the page came up without a console error or a request
// beyond the page itself, and printed the verdict; 1 otherwise.
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [file, typed] = process.argv.slice(2);
if (!file || typed === undefined) {
  console.error('usage: node open_page.mjs PAGE.html ANSWER');
  process.exit(2);
}

const browser = await chromium.launch({
  executablePath: process.env.VELBO_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
let status = 0;
try {
  const page = await browser.newPage();
  const errors = [];
  const elsewhere = [];
  const url = pathToFileURL(file).href;
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => {
    if (r.url() !== url && !/^(data|blob):/.test(r.url())) elsewhere.push(r.url());
  });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready !== undefined, null, { timeout: 15000 });
  await page.focus('#c4001');
  await page.keyboard.insertText(typed);
  await page.press('#c4001', 'Enter');
  console.log(await page.textContent('#c5001'));
  if (errors.length > 0) {
    console.error('console errors: ' + errors.join('; '));
    status = 1;
  }
  if (elsewhere.length > 0) {
    console.error('requests beyond the page: ' + elsewhere.join(' '));
    status = 1;
  }
} catch (e) {
  console.error(String(e));
  status = 1;
} finally {
  await browser.close();
}
process.exit(status);
