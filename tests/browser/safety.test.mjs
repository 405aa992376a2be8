// What a page file could be made to do, and what it gives away: texts of a
// quiz that look like markup show as the text they are and run nothing;
// the page's own policy forbids every request and every script but its
// own; no accepted answer is in the file in clear; and a page whose blocks
// were damaged says so in the player's words and loses no answer kept.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  acceptedAnswers, answer, examplePage, examplePath, launch, makePage, open, pageData, toWindows1252, workDir,
} from './lib.mjs';

const markup = [
  '<img src=x onerror="window.__owned=1">',
  '</script><script>window.__owned=2</script>',
  '&lt;b&gt;',
];
const q = JSON.stringify;
const textQuiz = `title = ${q(markup[0])}\nauthor = ${q(markup[1])}\nexplanation = ${q(markup[2])}\n` +
  `codes = [${markup.map(q).join(', ')}]\n` +
  markup.map((m, i) => `[[question]]\ntext = ${q(m)}\nanswer = "R\u00e9ponse ${i + 1}"\n`).join('\n');
const gridQuiz = `title = ${q(markup[2])}\nlayout = "pictures"\nnotes = "note"\nanswer_labels = [${q(markup[0])}, ${q(markup[1])}]\n` +
  markup.map((m, i) => `[[question]]\nanswer = "Ville ${i + 1}"\nanswer2 = "Pays ${i + 1}"\nnote = ${q(m)}\n`).join('\n');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('texts that look like markup show as text and run nothing', async () => {
  const context = await browser.newContext();
  const { page, seen } = await open(context, makePage('balises', { text: textQuiz }));
  const text = (selector) => page.textContent(selector);
  assert.equal(await text('#c29'), markup[0]);
  assert.equal(await page.title(), markup[0]);
  assert.equal(await text('#c26'), markup[1]);
  assert.equal(await text('#c28'), markup[2]);
  for (const [i, m] of markup.entries()) {
    assert.equal(await text(`#c3000-${i + 1}`), m);
    assert.match(await page.getAttribute(`#c${4001 + i}`, 'aria-label'), new RegExp(m.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
    assert.equal(await answer(page, i + 1, `R\u00e9ponse ${i + 1}`), 'BRAVO');
    assert.equal(await text('#c30'), markup[i], `code ${i + 1}`);
  }
  assert.equal(await page.locator('img').count(), 0);
  assert.equal(await page.locator('script').count(), 2);

  // Notes and answer labels, in the grid; and a page's own name that would
  // end its data or open a comment in it.
  const { page: grid } = await open(context, makePage('h<!--<script>&x', { text: gridQuiz }));
  assert.equal(await grid.evaluate(() => JSON.parse(document.getElementById('velbo-data').textContent).name), 'h<!--<script>&x');
  assert.deepEqual(await grid.$$eval('.answer-label', (all) => all.map((l) => l.textContent)),
    markup.flatMap(() => [markup[0], markup[1]]));
  for (const [i, m] of markup.entries()) {
    await answer(grid, 2 * i + 1, `Ville ${i + 1}`);
    assert.equal(await answer(grid, 2 * i + 2, `Pays ${i + 1}`), 'BRAVO');
    assert.equal(await grid.textContent(`#c${8001 + i}`), m);
    assert.equal(await grid.isVisible(`#c${8001 + i}`), true);
  }
  assert.equal(await grid.locator('img').count(), 0);

  for (const p of [page, grid]) assert.equal(await p.evaluate(() => window.__owned), undefined);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('the page\'s policy allows its own script and style alone, and no request', async () => {
  const context = await browser.newContext();
  const file = examplePage('drapeaux');
  const { page, seen } = await open(context, file);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/)).filter((d) => d[0])
    .map(([name, ...values]) => [name, values.sort()]));
  assert.deepEqual(directives['default-src'], ["'none'"]);
  assert.deepEqual(directives['script-src'], ["'unsafe-inline'", "'wasm-unsafe-eval'"]);
  assert.deepEqual(directives['connect-src'] || ["'none'"], ["'none'"]);
  assert.deepEqual(directives['img-src'], ['blob:', 'data:']);
  for (const d of ['style-src', 'media-src']) assert.ok(!directives[d].some((v) => /^(https?:|\*|file:)/.test(v)), d);
  // The meta comes before anything that could run or load.
  assert.match(fs.readFileSync(file, 'utf8'), /^[^]*?<head>\s*<meta charset="utf-8">\s*<meta http-equiv="Content-Security-Policy"/);

  // What a script of the page itself may do (one put into a copy of it:
  // the tests' own evaluations are not held to the page's policy).
  const probe = `<script>
    window.__probe = { violations: [], outcomes: {} };
    document.addEventListener('securitypolicyviolation', (e) => window.__probe.violations.push(e.effectiveDirective));
    try { eval('1'); window.__probe.outcomes.eval = 'ran'; } catch (e) { window.__probe.outcomes.eval = 'refused'; }
    fetch('http://127.0.0.1:9/vol').then(() => { window.__probe.outcomes.fetch = 'sent'; },
      () => { window.__probe.outcomes.fetch = 'refused'; });
    const img = new Image();
    img.onerror = () => { window.__probe.outcomes.img = 'refused'; };
    img.src = 'http://127.0.0.1:9/pixel.png';
    const script = document.createElement('script');
    script.src = 'data:text/javascript,window.__owned=3';
    document.head.append(script);
  </script>`;
  const copy = path.join(workDir, 'sonde.html');
  fs.writeFileSync(copy, fs.readFileSync(file, 'utf8').replace('<body>', '<body>' + probe));
  const { page: probed } = await open(context, copy);
  await probed.waitForFunction(() => Object.keys(window.__probe.outcomes).length === 3);
  const refused = await probed.evaluate(() => ({
    violations: [...new Set(window.__probe.violations)].sort(), outcomes: window.__probe.outcomes, owned: window.__owned,
  }));
  assert.deepEqual(refused, {
    violations: ['connect-src', 'img-src', 'script-src', 'script-src-elem'],
    outcomes: { eval: 'refused', fetch: 'refused', img: 'refused' },
    owned: undefined,
  });
  assert.equal(await probed.evaluate(() => document.documentElement.dataset.ready), 'true');
  assert.deepEqual(seen.requests.filter((url) => !url.startsWith('file:')), []);
  await context.close();
});

// The page's texts as one might search them: the file, its entities
// decoded, its data's strings unescaped, and every base64 block decoded.
function searchable(file) {
  const html = fs.readFileSync(file, 'utf8');
  const named = {
    amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0', eacute: '\u00e9', egrave: '\u00e8', agrave: '\u00e0',
  };
  const unescaped = html.replace(/&#x([0-9a-f]+);|&#(\d+);|&(\w+);/gi, (m, hex, dec, name) =>
    hex ? String.fromCodePoint(parseInt(hex, 16)) : dec ? String.fromCodePoint(Number(dec)) : named[name.toLowerCase()] || m);
  const data = pageData(file);
  const strings = [];
  const blocks = [];
  JSON.stringify(data, (key, value) => {
    if (typeof value === 'string') (/^[A-Za-z0-9+/]{16,}={0,2}$/.test(value) ? blocks : strings).push(value);
    return value;
  });
  return {
    text: [html, unescaped, ...strings].join('\n').toLowerCase(),
    bytes: blocks.map((b) => Buffer.from(b, 'base64').toString('latin1').toLowerCase()).join('\n'),
  };
}

test('no accepted answer is in a page file in clear', () => {
  const sources = ['capitales', 'drapeaux', 'notes', 'couleurs'].map((name) => [examplePage(name), examplePath(name)]);
  sources.push([makePage('balises', { text: textQuiz }), path.join(workDir, 'sources/balises/quiz.toml')]);
  for (const [page, source] of sources) {
    const answers = acceptedAnswers(fs.readFileSync(source, 'utf8'));
    assert.ok(answers.length > 0, source);
    const { text, bytes } = searchable(page);
    assert.match(bytes, /jfif|gif8|png|\0asm/, 'blocks decoded');
    for (const accepted of answers) {
      assert.equal(text.includes(accepted.toLowerCase()), false, `${path.basename(page)}: "${accepted}" in clear`);
      assert.equal(bytes.includes(toWindows1252(accepted).toString('latin1').toLowerCase()), false,
        `${path.basename(page)}: "${accepted}" in a block`);
    }
  }
});

test('a page whose blocks were damaged says so in the player\'s words, and loses no answer kept', async () => {
  const file = examplePage('capitales');
  const html = fs.readFileSync(file, 'utf8');
  const damage = (block, change) => {
    const [whole, start, base64] = html.match(new RegExp(`("${block}":")([^"]*)"`));
    const bytes = Buffer.from(base64, 'base64');
    return html.replace(whole, start + change(Buffer.from(bytes)).toString('base64') + '"');
  };
  const flip = (at, count) => (b) => { for (let i = 0; i < count; ++i) b[at(b) + i] ^= 0xff; return b; };
  const cases = [
    // block, damage, message, boxes left
    ['package', flip((b) => b.length >> 1, 4), 'Erreur dans le d\u00e9cryptage des reponses', 0],
    ['package', flip(() => 0, 4), 'Erreur dans le d\u00e9cryptage des reponses', 0],
    ['package', (b) => b.subarray(0, b.length >> 1), 'Erreur dans le d\u00e9cryptage des reponses', 0],
    ['package', () => Buffer.alloc(0), 'Erreur dans le d\u00e9cryptage des reponses', 0],
    ['codes', flip((b) => b.length >> 1, 4), 'Erreur dans le d\u00e9cryptage des codes', 6],
  ];
  const context = await browser.newContext();
  // The intact page first, with an answer kept, as a pupil would have it.
  const { page: intact } = await open(context, file);
  await answer(intact, 1, 'Paris');
  await intact.close();
  for (const [i, [block, change, message, boxes]] of cases.entries()) {
    const copy = path.join(workDir, `abime-${i}.html`);
    fs.writeFileSync(copy, damage(block, change));
    const { page, seen } = await open(context, copy);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.equal(await page.textContent('#message'), message, `${block} damaged (${i})`);
    assert.equal(await page.isVisible('#message'), true);
    assert.equal(await page.locator('input.box').count(), boxes);
    assert.deepEqual(seen.errors, []);
    await page.close();
  }
  const { page: again } = await open(context, file);
  assert.equal(await again.inputValue('#c4001'), 'Paris');
  assert.equal(await again.textContent('#c5001'), 'BRAVO');
  assert.equal(await again.isHidden('#message'), true);
  await context.close();
});
