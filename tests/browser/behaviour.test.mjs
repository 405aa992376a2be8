// How the page plays, as the player does: a box is graded on Enter, when
// it is left, and by F1 (or its button), never while a keyboard composes a
// character; F1 tries the focused box's text in every box not yet right;
// "Cacher" hides solved questions' pictures and notes; each kind of note
// shows when the player shows it; a right answer's picture replaces the
// question's; and the steps of the play tables shared with the Windows
// tests give the same verdicts, score, code and notes here.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import {
  answer, examplePage, grade, launch, makePage, open, pageData, playTable, playTableDir, shownNotes, testQuiz,
  verdicts,
} from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const capitales = ['Paris', 'Madrid', 'Rome', 'Lisbonne', 'Bruxelles', 'Vienne'];
const values = (page) => page.$$eval('input.box', (all) => all.map((b) => b.value));

test('a box is graded on Enter and when it is left, never while a character is composed', async () => {
  const context = await browser.newContext();
  const { page, seen } = await open(context, examplePage('capitales'));
  assert.equal(await answer(page, 1, 'Paris'), 'BRAVO');
  await page.fill('#c4002', 'Madrid');
  assert.equal(await page.textContent('#c5002'), '?');
  await page.keyboard.press('Tab');
  assert.equal(await page.textContent('#c5002'), 'BRAVO', 'graded when left');
  assert.equal(await page.textContent('#c32'), ' 2 / 6');

  // Enter pressed to choose among a composition's candidates is the
  // keyboard's, not the page's.
  await page.focus('#c4003');
  await page.keyboard.insertText('Rome');
  const key = (init) => page.$eval('#c4003', (box, i) => box.dispatchEvent(
    new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', bubbles: true, cancelable: true, ...i })), init);
  const compose = (type) => page.$eval('#c4003', (box, t) =>
    box.dispatchEvent(new CompositionEvent(t, { bubbles: true, data: 'e' })), type);
  const steps = [
    // composition event first, the Enter key's fields, graded
    [null, { isComposing: true }, false],
    [null, { keyCode: 229 }, false],
    ['compositionstart', {}, false],
    ['compositionupdate', { isComposing: true, keyCode: 229 }, false],
    ['compositionend', { keyCode: 13 }, true],
  ];
  for (const [event, init, graded] of steps) {
    if (event) await compose(event);
    await key(init);
    assert.equal(await page.textContent('#c5003'), graded ? 'BRAVO' : '?', `Enter ${JSON.stringify(init)} after ${event}`);
  }
  assert.equal(await page.textContent('#c32'), ' 3 / 6');
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('F1, or its button, tries the chosen box\'s text in every box not yet right', async () => {
  const context = await browser.newContext();
  const { page } = await open(context, examplePage('capitales'));
  await answer(page, 1, 'Paris');
  await answer(page, 2, 'Madird');
  await page.fill('#c4003', 'Rome');
  await page.focus('#c4003');
  await page.keyboard.press('F1');
  assert.deepEqual(await values(page), ['Paris', 'Rome', 'Rome', 'Rome', 'Rome', 'Rome']);
  assert.deepEqual(await verdicts(page), capitales.map((a, i) => grade(a, i === 0 ? 'Paris' : 'Rome')));
  assert.equal(await page.textContent('#c32'), ' 2 / 6');
  assert.equal(await page.textContent('#c30'), 'DEUX');

  // The button, for the box that had the focus last, which keeps it.
  await page.fill('#c4004', 'Lisbonne');
  await page.click('#try-everywhere');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'c4004');
  assert.deepEqual(await values(page), ['Paris', 'Lisbonne', 'Rome', 'Lisbonne', 'Lisbonne', 'Lisbonne']);
  assert.deepEqual(await verdicts(page),
    ['BRAVO', grade('Madrid', 'Lisbonne'), 'BRAVO', 'BRAVO', grade('Bruxelles', 'Lisbonne'), grade('Vienne', 'Lisbonne')]);
  assert.equal(await page.textContent('#c32'), ' 3 / 6');
  assert.equal(await page.textContent('#c30'), 'TROIS');
  await context.close();
});

test('"Cacher" shows on a pictures quiz alone, and hides solved questions\' pictures and notes while ticked', async () => {
  const context = await browser.newContext();
  for (const [name, shown] of [['capitales', false], ['notes', false], ['drapeaux', true]]) {
    const { page } = await open(context, examplePage(name));
    assert.equal(await page.isVisible('#c33'), shown, name);
    if (name !== 'drapeaux') await page.close();
  }
  const [page] = context.pages().slice(-1);
  // What shows of each question: its picture, its note.
  const seen = () => page.$$eval('.cell', (all) => all.map((cell) =>
    ['.frame', '.note'].filter((s) => cell.querySelector(s) && cell.querySelector(s).getClientRects().length > 0)
      .map((s) => s.slice(1)).join('+')));
  await answer(page, 1, 'France');
  await answer(page, 2, 'Italie');
  assert.deepEqual(await seen(), ['frame+note', 'frame+note', 'frame', 'frame', 'frame']);
  // Ticking it leaves box 2, graded again to the same verdict: question 2
  // stays solved.
  await page.check('#c33');
  assert.deepEqual(await seen(), ['', '', 'frame', 'frame', 'frame']);
  // Solved while ticked: hidden at once; no longer right: back at once.
  await answer(page, 3, 'Allemagne');
  await answer(page, 1, 'Espagne');
  assert.deepEqual(await seen(), ['frame', '', '', 'frame', 'frame']);
  assert.deepEqual(await page.$$eval('input.box', (all) => all.map((b) => b.getClientRects().length > 0)),
    [true, true, true, true, true]);
  await page.uncheck('#c33');
  assert.deepEqual(await seen(), ['frame', 'frame+note', 'frame+note', 'frame', 'frame']);
  await context.close();
});

test('each kind of note shows when the player shows it', async () => {
  const answers = ['Paris', 'Le Mans', 'Saint-Pierre-et-Miquelon'];
  const quiz = (notes) => `title = "Notes"\nlayout = "pictures"\nnotes = "${notes}"\n` + answers.map((a, i) =>
    `[[question]]\nanswer = "${a}"\n` + (notes === 'word-count' ? '' : `note = "Note ${i + 1}"\n`)).join('\n');
  const kinds = {
    // notes: [what shows at the start, then after each step [box, typed]]
    'note': [[], [1, 'Paris', [1]], [2, 'Le Mans', [1, 2]], [1, 'Pari', [2]], [1, 'paris', [1, 2]]],
    'word-count': [[1, 2, 3], [1, 'Paris', [1, 2, 3]], [1, 'Rome', [1, 2, 3]], [3, 'Saint', [1, 2, 3]]],
    'all-notes-at-end': [[], [1, 'Paris', []], [2, 'Le Mans', []], [3, 'Saint-Pierre-et-Miquelon', [1, 2, 3]],
      [2, 'Le Man', [1, 3]], [2, 'Le Mans', [1, 2, 3]]],
  };
  const context = await browser.newContext();
  for (const [kind, [start, ...steps]] of Object.entries(kinds)) {
    const { page } = await open(context, makePage('notes-' + kind, { text: quiz(kind) }));
    assert.deepEqual(await shownNotes(page), start, `${kind}: at the start`);
    for (const [box, typed, notes] of steps) {
      await answer(page, box, typed);
      assert.deepEqual(await shownNotes(page), notes, `${kind}: after ${typed} in box ${box}`);
    }
    if (kind === 'word-count') {
      assert.deepEqual(await page.$$eval('.note', (all) => all.map((n) => n.textContent)), ['en 1 mot', 'en 2 mots', 'en 4 mots']);
    }
    await page.close();
  }
  await context.close();
});

test('a right answer\'s picture takes the place of the question\'s', async () => {
  const context = await browser.newContext();
  const file = examplePage('drapeaux');
  const { page, seen } = await open(context, file);
  const frames = () => page.$$eval('.frame img', (all) => all.map((img) => ({
    alt: img.alt, blob: img.src.startsWith('blob:'), drawn: img.complete && img.naturalWidth > 0,
    w: img.getBoundingClientRect().width, h: img.getBoundingClientRect().height,
  })));
  const before = await frames();
  await answer(page, 1, 'France');
  await answer(page, 4, 'Belgique');
  await page.waitForFunction(() => [...document.querySelectorAll('.frame img')].every((i) => i.complete));
  const after = await frames();
  const answerPictures = pageData(file).answerPictures;
  for (const q of [1, 2, 3, 4, 5]) {
    if (q === 1 || q === 4) {
      const p = answerPictures.find((x) => x.q === q);
      assert.deepEqual(after[q - 1], { alt: `Image de r\u00e9ponse ${q}`, blob: true, drawn: true, w: p.w, h: p.h });
    } else {
      assert.deepEqual(after[q - 1], before[q - 1]);
    }
  }
  assert.equal(await page.textContent('#c32'), ' 2 / 5');
  assert.equal(await page.textContent('#c30'), 'BLANC');
  assert.deepEqual(seen.errors, []);
  await context.close();
});

// The tables of steps the Windows tests play in the real player
// (tests/data/play/NAME.tsv for tests/win/quizzes/NAME.toml): each step
// typed here, followed by Enter, shows what the player showed.
const tables = fs.existsSync(playTableDir)
  ? fs.readdirSync(playTableDir).filter((f) => f.endsWith('.tsv')).map((f) => f.slice(0, -4)) : [];
test('the play tables give the player\'s verdicts, score, code and notes',
  { skip: !tables.includes('play_verdicts') && 'tests/data/play/play_verdicts.tsv is not there yet' }, async () => {
    const context = await browser.newContext();
    for (const name of tables.filter((t) => fs.existsSync(testQuiz(t)))) {
      const { page, seen } = await open(context, makePage(name, { source: testQuiz(name) }));
      for (const [i, step] of playTable(name).entries()) {
        const where = `${name}, step ${i + 1}: "${step.typed}" in box ${step.box}`;
        assert.equal(await answer(page, Number(step.box), step.typed), step.verdict, where);
        assert.equal(await page.textContent('#c32'), step.score, where);
        if ('code' in step) assert.equal(await page.textContent('#c30'), step.code, where);
        if ('notes' in step) {
          assert.deepEqual(await shownNotes(page), step.notes.split(' ').filter(Boolean).map(Number), where);
        }
      }
      assert.deepEqual(seen.errors, [], name);
      await page.close();
    }
    await context.close();
  });
