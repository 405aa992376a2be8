// The page on small screens: on a phone (360 CSS pixels wide) and in a
// desktop window zoomed to 200 %, every box, verdict, picture, note, button
// and the "Cacher" checkbox lies whole within the width, with nothing
// clipping it or shrinking it, and every verdict's words inside it; on the
// phone, typed text is at least 16 px and every target a finger touches
// (boxes, buttons, a clip's play and stop, "Cacher", the link) at least
// 44 px tall. At a desktop's width the text list keeps its rows on one line
// and the grid three cells a row, as the player lays them out.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { answer, examplePage, launch, makePage, open, workDir } from './lib.mjs';

const screens = [
  { name: 'phone', viewport: { width: 360, height: 740 }, deviceScaleFactor: 1, fingers: true },
  // A 1280 x 800 window at 200 %: 640 x 400 CSS pixels, two device pixels each.
  { name: 'zoom200', viewport: { width: 640, height: 400 }, deviceScaleFactor: 2, fingers: false },
  { name: 'desktop', viewport: { width: 1024, height: 700 }, deviceScaleFactor: 1, fingers: false },
];

// A grid of two answers a question, whose narrow verdicts get the longest
// words a verdict has.
const pairs = () => makePage('paires-longues', {
  text: 'title = "Paires"\nlayout = "pictures"\nanswer_labels = ["Ville", "Nom"]\n' + [
    ['Paris', 'Constantinople'], ['Paris', 'Saint-Pierre-et-Miquelon'], ['Paris', 'Constantinople'],
    ['Paris', 'Constantinople']].map(([a, b]) => `[[question]]\nanswer = "${a}"\nanswer2 = "${b}"\n`).join('\n'),
});
// Each page with answers typed, so that a note and an answer picture show
// where the quiz has them, and verdicts of every length.
const examples = [
  { name: 'capitales', page: () => examplePage('capitales'), steps: [[1, 'Paris'], [2, 'Madird'], [3, 'Rom']] },
  { name: 'drapeaux', page: () => examplePage('drapeaux'), steps: [[1, 'France'], [2, 'Itlaie'], [3, 'Allemagn']] },
  { name: 'notes', page: () => examplePage('notes'), steps: [[1, 'do r\u00e9 mi fa sol'], [2, 'do r\u00e9 mi fa']] },
  { name: 'couleurs', page: () => examplePage('couleurs'), steps: [[1, 'Rouge'], [2, 'Vret']] },
  {
    name: 'paires',
    page: pairs,
    steps: [[1, 'Piras'], [2, 'Constantin'], [3, 'Pari'], [4, 'Saint-Pierre-et-Mikelonne'], [5, 'Parisss'],
      [6, 'Constant'], [7, 'Londres'], [8, 'Constantinople est grande']],
  },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// What the pupil sees and touches, each with its box and whatever would
// keep it from showing whole: an ancestor that clips or a transform.
function measure() {
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const selectors = ['input.box', '.verdict', '.frame img', '.clip-frame', '.clip-button', '.note', '.actions button', '#c33',
    '#hide-label', '#c24'];
  const items = [];
  for (const selector of selectors) {
    for (const e of document.querySelectorAll(selector)) {
      if (!shown(e)) continue;
      const r = e.getBoundingClientRect();
      const hindrances = [];
      for (let a = e; a && a !== document.documentElement; a = a.parentElement) {
        const s = getComputedStyle(a);
        if (a !== e && [s.overflowX, s.overflowY].some((o) => o === 'hidden' || o === 'clip')) {
          hindrances.push(`${a.tagName}.${a.className} clips (overflow ${s.overflowX} ${s.overflowY})`);
        }
        if (s.transform !== 'none' || (s.scale && s.scale !== 'none') || (s.zoom && s.zoom !== '1')) {
          hindrances.push(`${a.tagName}.${a.className} is transformed`);
        }
      }
      const label = e.closest('label');
      items.push({
        overflows: e.classList.contains('verdict') && (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight),
        what: `${selector} ${e.id || e.textContent.trim().slice(0, 20)}`,
        left: r.left, right: r.right, height: r.height,
        labelHeight: label ? label.getBoundingClientRect().height : null,
        fontSize: parseFloat(getComputedStyle(e).fontSize),
        hindrances,
      });
    }
  }
  return { items, width: window.innerWidth, scrollWidth: document.documentElement.scrollWidth };
}

for (const screen of screens) {
  for (const example of examples) {
    test(`${example.name} fits a ${screen.name} screen (${screen.viewport.width} px)`, async () => {
      const context = await browser.newContext({ viewport: screen.viewport, deviceScaleFactor: screen.deviceScaleFactor });
      const { page, seen } = await open(context, example.page());
      for (const [box, typed] of example.steps) await answer(page, box, typed);
      await page.locator('input.box').first().blur();
      const shot = path.join(workDir, `layout-${example.name}-${screen.name}.png`);
      await page.screenshot({ path: shot, fullPage: true });
      console.log(`screenshot: ${shot}`);

      const { items, width, scrollWidth } = await page.evaluate(measure);
      assert.equal(width, screen.viewport.width);
      assert.ok(scrollWidth <= width, `the page scrolls sideways (${scrollWidth} px)`);
      const kinds = new Set(items.map((i) => i.what.split(' ')[0]));
      const expected = ['input.box', '.verdict', '.actions'];
      if (example.name === 'drapeaux') expected.push('.frame', '.note', '#c33');
      if (example.name === 'notes') expected.push('.clip-button', '.note');
      if (example.name === 'couleurs') expected.push('.clip-frame', '.note');
      for (const kind of expected) assert.ok(kinds.has(kind), `${kind} measured`);
      for (const item of items) {
        assert.ok(item.left >= 0 && item.right <= width, `${item.what} spans ${item.left}..${item.right}`);
        assert.deepEqual(item.hindrances, [], item.what);
        assert.equal(item.overflows, false, `${item.what}: its words spill out of it`);
      }
      if (screen.fingers) {
        for (const item of items) {
          if (item.what.startsWith('input.box')) assert.ok(item.fontSize >= 16, `${item.what}: ${item.fontSize} px text`);
          if (/^(input\.box|\.actions button|\.clip-button|#hide-label|#c24)/.test(item.what)) {
            assert.ok(item.height >= 44, `${item.what}: ${item.height} px tall`);
          }
          if (item.what.startsWith('#c33')) assert.ok(item.labelHeight >= 44, `"Cacher": ${item.labelHeight} px tall`);
        }
      }
      assert.deepEqual(seen.errors, []);
      await context.close();
    });
  }
}

test('at a desktop\'s width, a question\'s row is one line and the grid three cells a row', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
  const { page } = await open(context, examplePage('capitales'));
  const rows = await page.$$eval('.row', (all) => all.map((row) =>
    [...row.children].map((c) => {
      const r = c.getBoundingClientRect();
      return { cls: c.className, top: r.top, bottom: r.bottom, left: r.left, right: r.right };
    })));
  assert.equal(rows.length, 6);
  for (const row of rows) {
    assert.deepEqual(row.map((c) => c.cls.split(' ')[0]), ['number', 'question', 'box', 'verdict']);
    for (let i = 1; i < row.length; ++i) {
      assert.ok(row[i].left >= row[i - 1].right, `${row[i].cls} after ${row[i - 1].cls}`);
      assert.ok(row[i].top < row[0].bottom && row[0].top < row[i].bottom, `${row[i].cls} on the number's line`);
    }
  }

  const { page: grid } = await open(context, examplePage('drapeaux'));
  const tops = await grid.$$eval('.cell', (all) => all.map((c) => Math.round(c.getBoundingClientRect().top)));
  const perRow = [...new Set(tops)].map((t) => tops.filter((x) => x === t).length);
  assert.deepEqual(perRow, [3, 2]);
  await context.close();
});
