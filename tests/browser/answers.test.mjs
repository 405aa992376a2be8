// The pupil's answers: "Sauver" downloads the player's answers file (one
// Windows-1252 line per box, CR LF), "Ouvrir des réponses" and a dropped
// file load one and grade at once, and the browser keeps them across a
// reload, unless the quiz was corrected since or the browser keeps nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  answer, examplePage, fromWindows1252, grade, launch, makePage, open, playTable, playTableDir, testQuiz,
  toWindows1252, verdicts,
} from './lib.mjs';

// A quiz whose answers need the bytes of Windows-1252 above ASCII.
const accented = [
  // accepted, typed
  ['Gen\u00e8ve', 'Gen\u00e8ve'],
  ['5 \u20ac', '5 \u20ac'],
  ['c\u0153ur', ''],
  ["l'\u00e9t\u00e9", "L'\u00c9t\u00e9"],
  ['Paris', 'Pari'],
];
const accentedSource = 'title = "Accents"\n' + accented.map(([accepted], i) =>
  `[[question]]\ntext = "Question ${i + 1}"\nanswer = ${JSON.stringify(accepted)}\n`).join('\n');

const fileOf = (lines, end = '\r\n') => Buffer.concat(lines.map((l) => toWindows1252(l + end)));

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#c27')]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

test('"Sauver" writes the player\'s answers file, and "Ouvrir des réponses" reads it back', async () => {
  const file = makePage('Accents', { text: accentedSource });
  const context = await browser.newContext();
  const { page, seen } = await open(context, file);
  for (const [i, [, typed]] of accented.entries()) await answer(page, i + 1, typed);

  const saved = await save(page);
  assert.equal(saved.name, 'Accents.txt');
  assert.deepEqual(saved.bytes, fileOf(accented.map(([, typed]) => typed)));

  // Into a fresh page of the same quiz, through the button's file chooser.
  const fresh = await browser.newContext();
  const { page: other } = await open(fresh, file);
  const [chooser] = await Promise.all([other.waitForEvent('filechooser'), other.click('#open-answers')]);
  await chooser.setFiles({ name: 'Accents.txt', mimeType: 'text/plain', buffer: saved.bytes });
  await other.waitForFunction(() => document.getElementById('c4001').value !== '');
  assert.deepEqual(await other.$$eval('input.box', (all) => all.map((b) => b.value)), accented.map(([, t]) => t));
  assert.deepEqual(await verdicts(other), await verdicts(page));
  assert.equal(await other.textContent('#c32'), await page.textContent('#c32'));
  assert.equal(await other.isHidden('#message'), true);
  assert.deepEqual(seen.errors, []);
  await context.close();
  await fresh.close();
});

test('an answers file is graded at once, and one that does not fit the quiz says so', async () => {
  const accepted = ['Paris', 'Madrid', 'Rome', 'Lisbonne', 'Bruxelles', 'Vienne'];
  const cases = [
    // what the file holds, the lines it has (null: as many as boxes)
    { bytes: fileOf(['Paris', 'madrid', 'Roma', '', 'Bruxelles', 'Vienne']), lines: null },
    { bytes: Buffer.from('Paris\nMadrid\nRome\nLisbone\nBruxelle\nVienne'), lines: null },
    { bytes: Buffer.from('Paris\r\nMadrid'), lines: 2 },
    { bytes: Buffer.from('Vienne'), lines: 1 },
    { bytes: fileOf(['Paris', 'Madrid', 'Rome', 'Lisbonne', 'Bruxelles', 'Vienne', 'Berne', 'Oslo']), lines: 8 },
    { bytes: Buffer.from(''), lines: 0 },
  ];
  const context = await browser.newContext();
  const { page, seen } = await open(context, examplePage('capitales'));
  for (const c of cases) {
    const texts = fromWindows1252(c.bytes).split(/\r\n|\n|\r/);
    const typed = accepted.map((_, i) => texts[i] || '');
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(() => { document.getElementById('message').textContent = 'avant'; });
    await page.setInputFiles('#answers-file', { name: 'capitales.txt', mimeType: 'text/plain', buffer: c.bytes });
    await page.waitForFunction(() => document.getElementById('message').textContent !== 'avant');
    assert.deepEqual(await page.$$eval('input.box', (all) => all.map((b) => b.value)), typed);
    const expected = accepted.map((a, i) => grade(a, typed[i]));
    assert.deepEqual(await verdicts(page), expected);
    const right = expected.filter((v) => v === 'BRAVO').length;
    assert.equal(await page.textContent('#c32'), ` ${right} / 6`);
    if (c.lines === null) {
      assert.equal(await page.isHidden('#message'), true);
    } else {
      const s = (n, word) => `${n} ${word}${n > 1 ? 's' : ''}`;
      assert.equal(await page.textContent('#message'),
        `Ce fichier a ${s(c.lines, 'ligne')} et ce quiz ${s(6, 'case')} : est-ce bien le fichier de r\u00e9ponses de ce quiz ?`);
      assert.equal(await page.isVisible('#message'), true);
    }
  }
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('a file dropped on the page is opened', async () => {
  const context = await browser.newContext();
  const { page } = await open(context, examplePage('capitales'));
  const bytes = [...fileOf(['Paris', 'Madrid', '', '', '', 'Vienne'])];
  await page.evaluate((b) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(b)], 'capitales.txt', { type: 'text/plain' }));
    document.getElementById('page').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes);
  await page.waitForFunction(() => document.getElementById('c32').textContent === ' 3 / 6');
  assert.deepEqual(await verdicts(page), ['BRAVO', 'BRAVO', '?', '?', '?', 'BRAVO']);
  assert.equal(await page.textContent('#c30'), 'TROIS');
  await context.close();
});

test('answers are kept across a reload and graded at once; a corrected quiz starts empty and says so', async () => {
  const context = await browser.newContext();
  const { page, seen } = await open(context, examplePage('capitales'));
  await answer(page, 1, 'Paris');
  await answer(page, 2, 'Madird');
  // Typed, never graded: kept all the same, and graded at the reopening.
  await page.fill('#c4003', 'Rome');
  const shown = await verdicts(page);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  assert.deepEqual(await page.$$eval('input.box', (all) => all.map((b) => b.value)),
    ['Paris', 'Madird', 'Rome', '', '', '']);
  assert.deepEqual(await verdicts(page), [shown[0], shown[1], 'BRAVO', '?', '?', '?']);
  assert.equal(await page.textContent('#c32'), ' 2 / 6');
  assert.equal(await page.textContent('#c30'), 'DEUX');
  assert.equal(await page.isHidden('#message'), true);

  // Another quiz in the same browser keeps its own answers.
  const { page: other } = await open(context, makePage('autre', { text: accentedSource }));
  assert.deepEqual(await verdicts(other), accented.map(() => '?'));
  assert.equal(await other.isHidden('#message'), true);

  // The same page name, made again from a corrected source.
  const quiz = (answer) => `title = "Corrig\u00e9"\n[[question]]\ntext = "Capitale"\nanswer = "${answer}"\n`;
  const file = makePage('corrige', { text: quiz('Pari') });
  const { page: first } = await open(context, file);
  await answer(first, 1, 'Paris');
  await first.close();
  makePage('corrige', { text: quiz('Paris') });
  const { page: corrected } = await open(context, file);
  assert.equal(await corrected.inputValue('#c4001'), '');
  assert.equal(await corrected.textContent('#c5001'), '?');
  assert.match(await corrected.textContent('#message'), /corrig\u00e9 depuis la derni\u00e8re fois/);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('a browser that keeps nothing still plays, and says answers will not be kept', async () => {
  const refusals = [
    () => Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refus\u00e9', 'SecurityError'); } }),
    () => {
      for (const m of ['getItem', 'setItem', 'removeItem']) {
        Storage.prototype[m] = () => { throw new DOMException('plein', 'QuotaExceededError'); };
      }
    },
    () => { Storage.prototype.setItem = () => { throw new DOMException('plein', 'QuotaExceededError'); }; },
  ];
  for (const refuse of refusals) {
    const context = await browser.newContext();
    await context.addInitScript(refuse);
    const { page, seen } = await open(context, examplePage('capitales'));
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.match(await page.textContent('#message'), /ne garde pas les r\u00e9ponses/);
    assert.equal(await answer(page, 1, 'Paris'), 'BRAVO');
    assert.equal(await page.textContent('#c32'), ' 1 / 6');
    assert.equal((await save(page)).bytes.toString('latin1'), 'Paris\r\n\r\n\r\n\r\n\r\n\r\n');
    assert.deepEqual(seen.errors, []);
    await context.close();
  }
});

// Answers files written by the real player under Wine
// (tests/data/play/QUIZ.answers.txt, for the quiz tests/win/quizzes/QUIZ.toml),
// with what its boxes held (QUIZ.answers.tsv: box, typed): the page typing
// the same texts saves the same bytes, and reads them back into the boxes.
const fixtures = fs.existsSync(playTableDir)
  ? fs.readdirSync(playTableDir).filter((f) => f.endsWith('.answers.txt')).map((f) => f.slice(0, -'.answers.txt'.length))
  : [];
test('the page saves the bytes the player saved for the same answers, and reads them back',
  { skip: fixtures.length === 0 && 'no answers file written by the player in tests/data/play yet' }, async () => {
    for (const quiz of fixtures) {
      const bytes = fs.readFileSync(path.join(playTableDir, quiz + '.answers.txt'));
      const steps = playTable(quiz + '.answers');
      assert.ok(steps, `${quiz}.answers.tsv: what the boxes held`);
      const typed = steps.map((s) => s.typed);
      assert.deepEqual(steps.map((s) => Number(s.box)), typed.map((_, i) => i + 1), 'every box, in order');
      const file = makePage(quiz, { source: testQuiz(quiz) });
      const context = await browser.newContext();
      const { page, seen } = await open(context, file);
      assert.equal(await page.locator('input.box').count(), typed.length, `${quiz}: a line per box`);
      for (const [i, text] of typed.entries()) await answer(page, i + 1, text);
      const saved = await save(page);
      assert.equal(saved.name, quiz + '.txt');
      assert.deepEqual(saved.bytes, bytes, quiz);

      const { page: other } = await open(await browser.newContext(), file);
      await other.setInputFiles('#answers-file', { name: quiz + '.txt', mimeType: 'text/plain', buffer: bytes });
      await other.waitForFunction((n) => document.getElementById('c4001').value !== '' || n === 0, typed.length);
      assert.deepEqual(await other.$$eval('input.box', (all) => all.map((b) => b.value)), typed);
      assert.deepEqual(await verdicts(other), await verdicts(page));
      assert.deepEqual(seen.errors, []);
      await other.context().close();
      await context.close();
    }
  });
