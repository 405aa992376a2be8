// Answers typed into the page's real boxes get exactly the verdicts
// velbo-pack grade gives, whatever a keyboard or a tablet types: the core
// turns typed Unicode into what a Windows keyboard would have given the
// player, and a tablet's curly quotes into the straight ones the answer has.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { answer, grade, launch, makePage, open } from './lib.mjs';

const typings = [
  ["l'eau", 'l\u2019eau'],
  ['"Bonjour"', '\u201cBonjour\u201d'],
  ['5 \u20ac', '5 \u20ac'],
  ['c\u0153ur', 'c\u0153ur'],
  ['Pavlov', 'P\u0101vlov'],
  ['Lodz', '\u0141\u00f3d\u017a'],
  ['Kars', 'Kar\u015f'],
  ['Moscou', '\u041c\u043e\u0441\u043a\u0432\u0430'],
  ['Soleil', 'Soleil \u{1F600}'],
  ['caf\u00e9', 'cafe\u0301'],
  ['Paris', 'paris'],
  ['Paris', 'Piras'],
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('every typed answer gets velbo-pack grade\'s verdict', async () => {
  const questions = typings.map(([accepted], i) =>
    `[[question]]\ntext = "Question ${i + 1}"\nanswer = ${JSON.stringify(accepted)}\n`).join('\n');
  const file = makePage('typings', { text: 'title = "Frappes"\n' + questions });
  const { page, seen } = await open(await browser.newContext(), file);
  for (const [i, [accepted, typed]] of typings.entries()) {
    assert.equal(await answer(page, i + 1, typed), grade(accepted, typed), `${accepted} typed as ${typed}`);
  }
  assert.deepEqual(seen.errors, []);
});
