// The web page under load, in the system's headless Chromium
// (run by scripts/bench-web.sh):
//
// - the time from navigation to a drawn page (documentElement.dataset.ready
//   set) for a full quiz of 96 picture questions, as a ratio to a
//   one-question page measured in the same run (goal: at most 2);
// - the time from Enter in one box of the full page to its verdict shown,
//   measured inside the page (goal: under 1 ms).
//
// The pages are the drapeaux example's, its pictures repeated to 96
// questions, made by this build's velbo-pack. Each figure is a median.
//
//   node bench/web_bench.mjs [RUNS]     (default 9)
import path from 'node:path';
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { examplePath, launch, makePage } from '../tests/browser/lib.mjs';

const runs = Number(process.argv[2] || 9);
const presses = 200;

const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The drapeaux example's questions, repeated to `count`.
function flagsQuiz(count) {
  const folder = path.dirname(examplePath('drapeaux'));
  const source = fs.readFileSync(examplePath('drapeaux'), 'utf8');
  const flags = [...source.matchAll(/answer = "(.*)"\npicture = "(.*)"\nanswer_picture = "(.*)"\nnote = "(.*)"/g)];
  const files = {};
  let text = `title = "Banc d'essai"\nlayout = "pictures"\nnotes = "note-and-answer-picture"\n`;
  for (let n = 1; n <= count; ++n) {
    const [, answer, picture, answerPicture, note] = flags[(n - 1) % flags.length];
    for (const f of [picture, answerPicture]) files[f] = fs.readFileSync(path.join(folder, f));
    text += `\n[[question]]\nanswer = "${answer} ${n}"\npicture = "${picture}"\nanswer_picture = "${answerPicture}"\nnote = "${note}"\n`;
  }
  return { text, files };
}

// Milliseconds from navigation to the page's drawn mark, taken by an
// observer the context puts in before the page's own script runs.
async function readyTime(browser, file) {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    // (The document has no element yet: watch it whole.)
    new MutationObserver(() => {
      if (document.documentElement.dataset.ready && window.__readyAt === undefined) window.__readyAt = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
  });
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => window.__readyAt !== undefined);
  const { ready, at } = await page.evaluate(() => ({ ready: document.documentElement.dataset.ready, at: window.__readyAt }));
  await context.close();
  if (ready !== 'true') throw new Error(`${file}: the page did not open (${ready})`);
  return at;
}

// Enter pressed in box 1, its text right and wrong in turn so that every
// press changes the verdict: the time from the key's dispatch to the
// verdict's new text, seen by an observer; and the mean over all presses
// timed as one, below the clock's grain.
async function enterTimes(browser, file) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const times = await page.evaluate(async (count) => {
    const box = document.getElementById('c4001');
    const verdict = document.getElementById('c5001');
    const texts = ['France 1', 'Italie 1'];
    const enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', keyCode: 13, bubbles: true, cancelable: true }));
    box.focus();
    const single = [];
    for (let i = 0; i < count; ++i) {
      box.value = texts[i % 2];
      const shown = verdict.textContent;
      const changed = new Promise((done) => {
        const observer = new MutationObserver(() => { observer.disconnect(); done(performance.now()); });
        observer.observe(verdict, { childList: true, characterData: true, subtree: true });
      });
      const start = performance.now();
      enter();
      single.push((await changed) - start);
      if (verdict.textContent === shown) throw new Error('the verdict did not change');
    }
    const start = performance.now();
    for (let i = 0; i < count; ++i) {
      box.value = texts[i % 2];
      enter();
    }
    return { single, mean: (performance.now() - start) / count };
  }, presses);
  await context.close();
  return times;
}

const full = makePage('bench-96', flagsQuiz(96));
const one = makePage('bench-1', flagsQuiz(1));
const browser = await launch();
await readyTime(browser, one);  // the first page of a browser pays for its start
const ratios = [];
const oneTimes = [];
const fullTimes = [];
for (let r = 0; r < runs; ++r) {
  const t1 = await readyTime(browser, one);
  const t96 = await readyTime(browser, full);
  oneTimes.push(t1);
  fullTimes.push(t96);
  ratios.push(t96 / t1);
}
const enter = [];
const means = [];
for (let r = 0; r < Math.max(3, runs >> 1); ++r) {
  const { single, mean } = await enterTimes(browser, full);
  enter.push(...single);
  means.push(mean);
}
await browser.close();

const size = (file) => `${(fs.statSync(file).size / 1024).toFixed(0)} KB`;
console.log(`web page, headless Chromium, ${runs} runs (medians)`);
console.log(`E, one-question page ready:        ${median(oneTimes).toFixed(1)} ms (${size(one)})`);
console.log(`96-question picture page ready:    ${median(fullTimes).toFixed(1)} ms (${size(full)}) = ` +
            `${median(ratios).toFixed(2)} E (goal <= 2 E)`);
console.log(`Enter to verdict, box 1 of 96:     ${median(enter).toFixed(3)} ms (median of ${enter.length}; ` +
            `${median(means).toFixed(3)} ms a press over ${presses} in a row) (goal < 1 ms)`);
