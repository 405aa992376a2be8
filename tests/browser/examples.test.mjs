// Every example, made into its page and opened from file://: the page asks
// for nothing beyond itself, says nothing wrong on the console, draws every
// question picture at the size the player gives it, and shows the quiz's
// title; the audio example has a play and a stop button a question, the
// video example (AVI clips) says in each frame that its clip plays in the
// Windows player. A player holding a quiz gives the same page as its source, and
// velbo-pack refuses, with a message, a file that holds no quiz.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  examplePage, examplePath, launch, makePage, open, pack, packFailure, pageData, sourceDir, workDir,
} from './lib.mjs';

const examples = [
  // name, layout's frames: pictures drawn, clips to play, or clips the page cannot play
  { name: 'capitales', title: "Capitales d'Europe", questions: 6, frames: 'none' },
  { name: 'drapeaux', title: "Drapeaux d'Europe", questions: 5, frames: 'pictures' },
  { name: 'notes', title: 'La gamme de do', questions: 6, frames: 'audio' },
  { name: 'couleurs', title: 'Les couleurs', questions: 6, frames: 'AVI' },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

for (const example of examples) {
  test(`the ${example.name} example opens whole, alone`, async () => {
    const file = examplePage(example.name);
    const context = await browser.newContext();
    const { page, seen } = await open(context, file);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.deepEqual(seen.requests, [pathToFileURL(file).href]);
    assert.deepEqual(seen.errors, []);
    assert.equal(await page.textContent('#c29'), example.title);
    assert.equal(await page.title(), example.title);
    assert.equal(await page.locator('input.box').count(), example.questions);
    assert.equal(await page.isHidden('#message'), true);

    const frames = await page.$$eval('[id^="c99"]', (all) => all.map((f) => {
      const img = f.querySelector('img');
      const box = img && img.getBoundingClientRect();
      const q = Number(f.id.slice(1)) - 9900;
      return {
        q,
        text: f.textContent,
        img: img && { complete: img.complete, natural: img.naturalWidth, w: box.width, h: box.height },
        media: [...f.querySelectorAll('audio, video')].map((m) => m.tagName.toLowerCase()),
        buttons: [6000 + q, 7000 + q].filter((id) => document.getElementById('c' + id)).length,
      };
    }));
    if (example.frames === 'none') {
      assert.deepEqual(frames, []);
    } else if (example.frames === 'pictures') {
      const pictures = pageData(file).pictures;
      assert.equal(pictures.length, example.questions);
      assert.deepEqual(frames.map((f) => f.q), pictures.map((p) => p.q).sort((a, b) => a - b));
      for (const f of frames) {
        const p = pictures.find((x) => x.q === f.q);
        assert.ok(f.img && f.img.complete && f.img.natural > 0, `picture ${f.q} drawn`);
        assert.deepEqual([f.img.w, f.img.h], [p.w, p.h], `picture ${f.q} size`);
      }
    } else if (example.frames === 'audio') {
      assert.equal(frames.length, example.questions);
      for (const f of frames) assert.deepEqual([f.img, f.text, f.media, f.buttons], [null, '', ['audio'], 2], `clip ${f.q}`);
    } else {
      assert.equal(frames.length, example.questions);
      for (const f of frames) {
        assert.deepEqual([f.img, f.media, f.buttons], [null, [], 0], `clip ${f.q}`);
        assert.equal(f.text, `Cet extrait (${example.frames}) se lit dans le lecteur Windows.`);
      }
    }
    await context.close();
  });
}

// The page of a player is the page of its source: the same blocks, the
// same pictures. The native build makes no player: the Windows build's bare
// player, when there is one, is packed here.
const barePlayer = path.join(sourceDir, 'build/windows/bin/velbo.exe');
test('a player gives the page its source gives', { skip: !fs.existsSync(barePlayer) && 'no Windows build here' },
  async () => {
    const player = path.join(workDir, 'drapeaux-player.exe');
    pack(examplePath('drapeaux'), '--player', barePlayer, '-o', player);
    const fromPlayer = makePage('drapeaux-player', { source: player });
    const mine = pageData(fromPlayer);
    const theirs = pageData(examplePage('drapeaux'));
    const byQuestion = (list) => [...list].sort((a, b) => a.q - b.q);
    assert.equal(mine.package, theirs.package);
    assert.equal(mine.codes, theirs.codes);
    assert.deepEqual(byQuestion(mine.pictures), byQuestion(theirs.pictures));
    assert.deepEqual(byQuestion(mine.answerPictures), byQuestion(theirs.answerPictures));

    const context = await browser.newContext();
    const { page, seen } = await open(context, fromPlayer);
    assert.equal(await page.textContent('#c29'), "Drapeaux d'Europe");
    assert.equal(await page.$$eval('img', (all) => all.filter((i) => i.complete && i.naturalWidth > 0).length), 5);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

test('velbo-pack web refuses a file that holds no quiz, and writes nothing', () => {
  const cases = [
    // file name, bytes, what the message says
    { name: 'texte.exe', bytes: 'Ceci n\'est pas un lecteur.\r\n', says: /texte\.exe: is not a player/ },
    { name: 'coupe.exe', bytes: Buffer.concat([Buffer.from('MZ'), Buffer.alloc(62, 0xff)]), says: /coupe\.exe: is not a player/ },
    { name: 'vide.exe', bytes: '', says: /vide\.exe: is not a player/ },
  ];
  if (fs.existsSync(barePlayer)) {
    cases.push({ name: 'nu.exe', bytes: fs.readFileSync(barePlayer), says: /nu\.exe: holds no quiz/ });
  }
  for (const c of cases) {
    const input = path.join(workDir, c.name);
    const output = path.join(workDir, 'refused-' + c.name + '.html');
    fs.writeFileSync(input, c.bytes);
    fs.rmSync(output, { force: true });
    const run = packFailure('web', input, '-o', output);
    assert.notEqual(run.status, 0, c.name);
    assert.match(run.stderr, c.says);
    assert.equal(fs.existsSync(output), false, `${c.name}: nothing written`);
  }
});
