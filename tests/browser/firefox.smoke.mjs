// A smoke run of the page in the system's Firefox ESR, headless, driven by
// puppeteer-core through Firefox's own WebDriver BiDi: the examples open
// from file:// asking for nothing beyond themselves, a right answer typed
// and Enter give "BRAVO", and "Sauver" downloads the answers file the player
// writes. The page's behaviour in depth is tested in Chromium (*.test.mjs).
//
// Run directly (node firefox.smoke.mjs): it exits with 77, which CTest counts
// as skipped, when there is no Firefox ESR.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { examplePage, grade, makePage, open, playTable, playTableDir, testQuiz, workDir } from './lib.mjs';

const firefoxPath = process.env.VELBO_FIREFOX || '/usr/bin/firefox-esr';
if (!fs.existsSync(firefoxPath)) {
  console.log(`skipped: no Firefox ESR at ${firefoxPath} (scripts/setup.sh installs the firefox-esr package)`);
  process.exit(77);
}
const { default: puppeteer } = await import('puppeteer-core');

let browser;
before(async () => {
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true });
});
after(async () => { await browser?.close(); });

// A browser context whose downloads go, without asking, into a folder of
// its own, emptied first.
async function newContext(name) {
  const downloads = path.join(workDir, 'firefox-downloads', name);
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  return { context, downloads };
}

// Types into answer box `box` key by key, presses Enter; the verdict shown.
async function answer(page, box, text) {
  const selector = '#c' + (4000 + box);
  await page.$eval(selector, (b) => { b.value = ''; });
  await page.focus(selector);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  return page.$eval('#c' + (5000 + box), (v) => v.textContent);
}

// The requests a page made beyond its own file and the data: and blob: URLs
// of what it carries (Firefox reports those as requests, Chromium does not).
const outside = (seen, file) =>
  seen.requests.filter((u) => u !== pathToFileURL(file).href && !/^(data|blob):/.test(u));

const examples = [
  // name, title, questions, pictures drawn, answers typed into box 1
  { name: 'capitales', title: "Capitales d'Europe", questions: 6, pictures: 0, accepted: 'Paris', typed: ['Pari', 'Paris'] },
  { name: 'drapeaux', title: "Drapeaux d'Europe", questions: 5, pictures: 5, accepted: 'France', typed: ['Frnace', 'France'] },
];

for (const example of examples) {
  test(`the ${example.name} example opens alone from file:// and grades what is typed`, async () => {
    const file = examplePage(example.name);
    const { context } = await newContext(example.name);
    const { page, seen } = await open(context, file);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.equal(await page.$eval('#c29', (t) => t.textContent), example.title);
    assert.equal(await page.$$eval('input.box', (all) => all.length), example.questions);
    assert.equal(await page.$$eval('img', (all) => all.filter((i) => i.complete && i.naturalWidth > 0).length),
      example.pictures, 'pictures drawn');

    for (const typed of example.typed) {
      assert.equal(await answer(page, 1, typed), grade(example.accepted, typed), typed);
    }
    assert.equal(await page.$eval('#c5001', (v) => v.textContent), 'BRAVO');
    assert.equal(await page.$eval('#c32', (s) => s.textContent), ` 1 / ${example.questions}`);
    assert.deepEqual(outside(seen, file), []);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });
}

// The play_verdicts quiz of the Windows tests, its boxes filled as the real
// player's were when it wrote tests/data/play/play_verdicts.answers.txt:
// "Sauver" downloads the same bytes (the answers test checks the same in
// Chromium).
test('"Sauver" downloads the answers file the player writes for the same answers', async () => {
  const quiz = 'play_verdicts';
  const expected = fs.readFileSync(path.join(playTableDir, quiz + '.answers.txt'));
  const typed = playTable(quiz + '.answers').map((s) => s.typed);
  const file = makePage(quiz, { source: testQuiz(quiz) });
  const { context, downloads } = await newContext('answers');
  const { page, seen } = await open(context, file);
  for (const [i, text] of typed.entries()) await answer(page, i + 1, text);
  assert.deepEqual(await page.$$eval('input.box', (all) => all.map((b) => b.value)), typed, 'typed as given');

  await page.click('#c27');
  const saved = path.join(downloads, quiz + '.txt');
  await waitForDownload(downloads, saved);
  assert.deepEqual(fs.readdirSync(downloads), [quiz + '.txt']);
  assert.deepEqual(fs.readFileSync(saved), expected);
  assert.deepEqual(outside(seen, file), []);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

// Firefox writes a download into NAME.part beside it and renames it when
// whole: done once the file is there, no .part is left and its size holds.
async function waitForDownload(folder, file, timeout = 15000) {
  let size = -1;
  for (const start = Date.now(); Date.now() - start < timeout;) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const names = fs.readdirSync(folder);
    if (!fs.existsSync(file) || names.some((n) => n.endsWith('.part'))) continue;
    const now = fs.statSync(file).size;
    if (now === size) return;
    size = now;
  }
  throw new Error(`no download into ${folder} after ${timeout} ms: ${fs.readdirSync(folder).join(', ') || 'nothing'}`);
}
