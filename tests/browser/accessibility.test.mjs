// The page for those who listen to it or cannot tell colours apart: axe-core
// finds nothing wrong before or after answering, and does find a fault
// planted on purpose; the page is French; each box is named after its
// question and described by its verdict, as the browser's own
// accessibility tree says; the polite live region says each changed
// verdict once on Enter, and F1's outcome in one sentence.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { answer, examplePage, launch, makePage, open, testQuiz } from './lib.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const examples = [
  // one answer right, one wrong
  { name: 'capitales', page: () => examplePage('capitales'), right: [1, 'Paris'], wrong: [2, 'Lisbonne'] },
  { name: 'drapeaux', page: () => examplePage('drapeaux'), right: [1, 'France'], wrong: [3, 'Autriche'] },
  // clips: play and stop buttons, and frames that say where an AVI plays
  { name: 'notes', page: () => examplePage('notes'), right: [4, 'do r\u00e9'], wrong: [2, 'do mi'] },
  { name: 'couleurs', page: () => examplePage('couleurs'), right: [1, 'Rouge'], wrong: [2, 'Bleu'] },
  // two answers a question, each labelled
  {
    name: 'play_pairs',
    page: () => makePage('play_pairs', { source: testQuiz('play_pairs') }),
    right: [1, 'Paris'],
    wrong: [4, 'Itlaie'],
  },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => ({
    rule: v.id, nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`),
  })));
}

// Each answer box as Chromium's accessibility tree has it.
async function boxesSpoken(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const value = (p) => (p && p.value !== undefined ? String(p.value) : '');
  return nodes.filter((n) => value(n.role) === 'textbox')
    .map((n) => ({ name: value(n.name), description: value(n.description) }));
}

for (const example of examples) {
  for (const width of [1024, 360]) {
    test(`axe finds nothing wrong in ${example.name} at ${width} px, fresh and answered`, async () => {
      const context = await browser.newContext({ viewport: { width, height: 700 } });
      const { page, seen } = await open(context, example.page());
      assert.deepEqual(await axeViolations(page), [], 'fresh');
      assert.equal(await answer(page, ...example.right), 'BRAVO');
      assert.notEqual(await answer(page, ...example.wrong), 'BRAVO');
      await page.locator('#c4001').focus();
      assert.deepEqual(await axeViolations(page), [], 'answered');
      assert.deepEqual(seen.errors, []);
      await context.close();
    });
  }
}

test('axe reports a fault planted in the page', async () => {
  const faults = [
    {
      what: 'a box with neither a name nor a description',
      rule: 'label',
      plant: () => {
        const box = document.getElementById('c4002');
        box.removeAttribute('aria-label');
        box.removeAttribute('aria-describedby');
      },
    },
    {
      // (axe leaves text of exactly its background's colour to a person,
      // as it may be hidden on purpose: a pale green on green it reports.)
      what: 'a verdict told by its colour alone, its word pale on the green',
      rule: 'color-contrast',
      plant: () => { document.getElementById('c5001').style.color = 'rgb(170, 255, 170)'; },
    },
    { what: 'a page of no language', rule: 'html-has-lang', plant: () => document.documentElement.removeAttribute('lang') },
  ];
  const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
  for (const fault of faults) {
    const { page } = await open(context, examplePage('capitales'));
    await answer(page, 1, 'Paris');
    await page.evaluate(fault.plant);
    const rules = (await axeViolations(page)).map((v) => v.rule);
    assert.ok(rules.includes(fault.rule), `${fault.what}: axe reports ${rules.join(', ') || 'nothing'}`);
    await page.close();
  }
  await context.close();
});

test('the page is French, and each box is named by its question and described by its verdict', async () => {
  const context = await browser.newContext();
  const { page } = await open(context, examplePage('capitales'));
  assert.equal(await page.getAttribute('html', 'lang'), 'fr');
  await answer(page, 2, 'Madrid');
  await answer(page, 3, 'Roma');
  const questions = await page.$$eval('.question', (all) => all.map((q) => q.textContent));
  const shown = await page.$$eval('.verdict', (all) => all.map((v) => v.textContent));
  const spoken = await boxesSpoken(page);
  assert.equal(spoken.length, 6);
  for (const [i, box] of spoken.entries()) {
    assert.ok(box.name.includes(`Question ${i + 1}`) && box.name.includes(questions[i]), box.name);
    assert.equal(box.description, shown[i]);
  }
  assert.deepEqual(await page.$$eval('input.box', (all) => all.map((b) => b.getAttribute('aria-describedby'))),
    [1, 2, 3, 4, 5, 6].map((b) => 'c' + (5000 + b)));

  // In the grid, where the picture is the question: its number, and the
  // box's label when the quiz gives its two answers one.
  const { page: grid } = await open(context, examplePage('drapeaux'));
  assert.deepEqual((await boxesSpoken(grid)).map((b) => b.name), [1, 2, 3, 4, 5].map((n) => `Question ${n}`));
  const { page: pairs } = await open(context, makePage('play_pairs', { source: testQuiz('play_pairs') }));
  assert.deepEqual((await boxesSpoken(pairs)).map((b) => b.name),
    ['Question 1, Ville', 'Question 1, Pays', 'Question 2, Ville', 'Question 2, Pays']);
  await context.close();
});

test('the live region says each changed verdict once, and F1\'s outcome once', async () => {
  const context = await browser.newContext();
  const { page } = await open(context, examplePage('capitales'));
  await page.evaluate(() => {
    window.__said = [];
    new MutationObserver(() => {
      const text = document.getElementById('announce').textContent;
      if (text) window.__said.push(text);
    }).observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true });
  });
  const said = async () => {
    await page.waitForTimeout(150);
    return page.evaluate(() => window.__said.splice(0));
  };
  assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');

  await answer(page, 1, 'Paris');
  assert.deepEqual(await said(), ['Question 1 : BRAVO. Score 1 / 6']);
  await page.press('#c4001', 'Enter');
  assert.deepEqual(await said(), [], 'the same verdict again');
  await answer(page, 2, 'Madird');
  assert.deepEqual(await said(), ['Question 2 : Anagramme. Score 1 / 6']);

  await page.fill('#c4003', 'Rome');
  await page.keyboard.press('F1');
  assert.deepEqual(await said(), ['5 cases essay\u00e9es, 1 BRAVO. Score 2 / 6']);
  await context.close();
});
