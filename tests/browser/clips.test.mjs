// The clips of the audio and video layouts, played as the player plays
// them: nothing loads before a click; a play button makes its clip a blob:
// of its own type and plays it from the beginning, stopping any other; any
// stop button stops the clip started last, back to its beginning; the
// keyboard reaches both buttons after the boxes, as the player's Tab does.
// Clips of the kinds browsers do not play say in their frame that they play
// in the Windows player, with no button; one this browser cannot read says
// so when played.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { examplePage, launch, makePage, open, pageData, sourceDir, workDir } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Where question q's clip stands.
function clip(page, q) {
  return page.evaluate((id) => {
    const m = document.getElementById(id);
    return { paused: m.paused, time: m.currentTime, ended: m.ended, ready: m.readyState, src: m.src };
  }, 'clip' + q);
}

// Waits until question q's clip has played `seconds` of itself and goes on.
function playedFor(page, q, seconds) {
  return page.waitForFunction(([id, s]) => {
    const m = document.getElementById(id);
    return !m.paused && m.currentTime >= s;
  }, ['clip' + q, seconds], { timeout: 10000 });
}

// A RIFF chunk: its id, its size, its body and a byte of padding when odd.
const chunk = (id, body) => Buffer.concat([Buffer.from(id), Buffer.from(Uint32Array.of(body.length).buffer), body,
  Buffer.alloc(body.length % 2)]);

const stopped = { paused: true, time: 0 };
const where = ({ paused, time }) => ({ paused, time });

test('an audio clip loads nothing until clicked, then plays as a blob: of its own type', async () => {
  const file = examplePage('notes');
  const data = pageData(file);
  const source = path.join(sourceDir, 'examples/notes');
  const clips = ['sol', 'mi', 'la', 're', 'si', 'fa'].map((note, i) => ({
    q: i + 1, kind: 'WAV', type: 'audio/wav', data: fs.readFileSync(path.join(source, `gamme-${note}.wav`)).toString('base64'),
  }));
  assert.deepEqual(data.clips, clips);

  const context = await browser.newContext();
  const { page, seen } = await open(context, file);
  assert.deepEqual(await page.$$eval('audio', (all) => all.map((m) => [m.id, m.src, m.preload, m.hasAttribute('playsinline')])),
    clips.map((c) => ['clip' + c.q, '', 'none', true]));
  await page.evaluate(() => {
    window.clipEvents = [];
    for (const m of document.querySelectorAll('audio')) {
      for (const type of ['canplay', 'playing']) m.addEventListener(type, () => window.clipEvents.push(`${m.id} ${type}`));
    }
  });
  await page.waitForTimeout(300);
  assert.deepEqual(await page.evaluate(() => window.clipEvents), [], 'nothing plays by itself');

  await page.click('#c6001');
  await playedFor(page, 1, 0.2);
  assert.deepEqual(await page.evaluate(() => window.clipEvents), ['clip1 canplay', 'clip1 playing']);
  const { src } = await clip(page, 1);
  assert.match(src, /^blob:/);
  assert.deepEqual(seen.requests, [pathToFileURL(file).href, src]);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('play starts its clip from the beginning and stops any other; any stop stops the clip started last', async () => {
  const context = await browser.newContext();
  const { page, seen } = await open(context, examplePage('notes'));
  await page.click('#c6001');
  await playedFor(page, 1, 0.4);
  const before = (await clip(page, 1)).time;
  await page.click('#c6001');  // again: from the beginning, as the player has no pause
  assert.ok((await clip(page, 1)).time < before, 'started again');

  await page.click('#c6003');
  assert.deepEqual(where(await clip(page, 1)), stopped, 'the first clip stopped');
  await playedFor(page, 3, 0.2);

  // Question 5's stop button stops question 3's clip, the one started last.
  await page.click('#c7005');
  assert.deepEqual(where(await clip(page, 3)), stopped);
  await page.waitForTimeout(300);
  for (const q of [1, 3]) assert.deepEqual(where(await clip(page, q)), stopped, `clip ${q} stays stopped`);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('the keyboard reaches a question\'s play and stop buttons after its box, and presses them', async () => {
  const context = await browser.newContext();
  const { page } = await open(context, examplePage('notes'));
  const focused = () => page.evaluate(() => [document.activeElement.id, document.activeElement.getAttribute('aria-label')]);
  await page.focus('#c4002');
  await page.keyboard.press('Tab');
  assert.deepEqual(await focused(), ['c6002', '\u00c9couter l\u2019extrait 2']);
  await page.keyboard.press('Space');
  await playedFor(page, 2, 0.2);
  await page.keyboard.press('Tab');
  assert.deepEqual(await focused(), ['c7002', 'Arr\u00eater l\u2019extrait']);
  await page.keyboard.press('Enter');
  assert.deepEqual(where(await clip(page, 2)), stopped);
  await page.keyboard.press('Tab');
  assert.deepEqual((await focused())[0], 'c4003');
  await context.close();
});

test('the video example\'s AVI clips say they play in the Windows player, with no button and no bytes', async () => {
  const file = examplePage('couleurs');
  assert.deepEqual(pageData(file).clips, [1, 2, 3, 4, 5, 6].map((q) => ({ q, kind: 'AVI' })));
  assert.ok(fs.statSync(file).size < 6 * fs.statSync(path.join(sourceDir, 'examples/couleurs/rouge.avi')).size);
  const context = await browser.newContext();
  const { page, seen } = await open(context, file);
  assert.deepEqual(await page.$$eval('.frame', (all) => all.map((f) => f.textContent)),
    Array(6).fill('Cet extrait (AVI) se lit dans le lecteur Windows.'));
  assert.equal(await page.locator('button.clip-button, audio, video').count(), 0);
  assert.deepEqual(seen.errors, []);
  await context.close();
});

// A video quiz with a clip of each kind a source may hold, and a question
// without one: WAV (an MP3 inside a WAV too) and MP3 play in a <video> of
// the player's 260 x 200 frame; the others, a WAV in an encoding browsers
// do not read among them, say so. A clip the player cannot name (which no
// source may hold, but a player made elsewhere might) is said so too.
test('in a video quiz, WAV and MP3 play in the frame and the other kinds say where they play', async () => {
  const complete = path.join(sourceDir, 'tests/data/complete');
  const mpeg = Buffer.from([0, 0, 1, 0xba, 0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xc3, 0xf8, 0, 0, 1, 0xb9]);
  const adpcm = fs.readFileSync(path.join(complete, 'clip.wav'));
  adpcm.writeUInt16LE(0x11, 20);  // the "fmt " chunk's format tag: IMA ADPCM
  const mp3 = fs.readFileSync(path.join(complete, 'clip.mp3'));
  // MPEG Layer III (0x55), mono, 22.05 kHz, with its 12 bytes of extra format.
  const format = Buffer.from(Uint16Array.of(0x55, 1, 22050, 0, 4000, 0, 1, 0, 12, 1, 2, 0, 417, 1, 1393).buffer);
  const mp3Wav = chunk('RIFF', Buffer.concat([Buffer.from('WAVE'), chunk('fmt ', format), chunk('data', mp3)]));
  const file = makePage('clips-video', {
    text: 'title = "Extraits"\nlayout = "video"\n' + [['Un', 'son.mp3'], ['Deux', 'son.wav'], ['Trois', 'film.mpg'],
      ['Quatre', 'film.avi'], ['Cinq', null], ['Six', 'adpcm.wav'], ['Sept', 'mp3.wav']]
      .map(([answer, clipFile]) => `[[question]]\nanswer = "${answer}"\n` + (clipFile ? `clip = "${clipFile}"\n` : '')).join('\n'),
    files: {
      'son.mp3': fs.readFileSync(path.join(complete, 'clip.mp3')),
      'son.wav': fs.readFileSync(path.join(complete, 'clip.wav')),
      'film.mpg': mpeg,
      'film.avi': fs.readFileSync(path.join(sourceDir, 'examples/couleurs/rouge.avi')),
      'adpcm.wav': adpcm,
      'mp3.wav': mp3Wav,
    },
  });
  const unnamed = path.join(workDir, 'clips-unnamed.html');
  fs.writeFileSync(unnamed, fs.readFileSync(file, 'utf8').replace('"kind":"MPEG"', '"kind":"inconnu"'));
  const lines = {
    3: 'Cet extrait (MPEG) se lit dans le lecteur Windows.',
    4: 'Cet extrait (AVI) se lit dans le lecteur Windows.',
    5: 'Cette question n\u2019a pas d\u2019extrait.',
    6: 'Cet extrait (WAV compress\u00e9) se lit dans le lecteur Windows.',
  };

  const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
  const { page, seen } = await open(context, file);
  const frames = await page.$$eval('.frame', (all) => all.map((f) => {
    const r = f.getBoundingClientRect();
    return { text: f.textContent, media: [...f.querySelectorAll('audio, video')].map((m) => m.tagName), w: r.width, h: r.height };
  }));
  assert.deepEqual(frames.map((f) => f.text), ['', '', lines[3], lines[4], lines[5], lines[6], '']);
  assert.deepEqual(frames.map((f) => f.media.join()), ['VIDEO', 'VIDEO', '', '', '', '', 'VIDEO']);
  assert.deepEqual(pageData(file).clips[4], { q: 6, kind: 'WAV compress\u00e9' });
  for (const f of frames) assert.deepEqual([f.w, f.h], [260, 200]);
  assert.deepEqual(await page.$$eval('button.clip-button', (all) => all.map((b) => b.id)),
    ['c6001', 'c7001', 'c6002', 'c7002', 'c6007', 'c7007']);
  for (const q of [1, 2, 7]) {
    await page.click('#c600' + q);
    await page.waitForFunction((id) => document.getElementById(id).ended, 'clip' + q, { timeout: 10000 });
  }
  assert.deepEqual(seen.errors, []);

  const { page: other } = await open(context, unnamed);
  assert.equal(await other.textContent('#c9903'), 'Cet extrait se lit dans le lecteur Windows.');
  await context.close();
});

// A WAV of a plain encoding whose inside no browser decodes (it has no
// channel): pressed, it says so, and its buttons no longer do anything.
test('a clip this browser cannot read says so when played, and its buttons go grey', async () => {
  const format = Buffer.alloc(16);
  format.writeUInt16LE(1, 0);  // PCM
  format.writeUInt16LE(0, 2);  // no channel
  format.writeUInt32LE(8000, 4);
  format.writeUInt32LE(8000, 8);
  format.writeUInt16LE(1, 12);
  format.writeUInt16LE(8, 14);
  const body = Buffer.concat([Buffer.from('WAVE'), chunk('fmt ', format), chunk('data', Buffer.alloc(800, 0x80))]);
  const file = makePage('clips-unreadable', {
    text: 'layout = "audio"\n[[question]]\nanswer = "Paris"\nclip = "bruit.wav"\n',
    files: { 'bruit.wav': chunk('RIFF', body) },
  });
  const context = await browser.newContext();
  const { page } = await open(context, file);
  await page.click('#c6001');
  const line = 'Ce navigateur ne lit pas cet extrait : il se lit dans le lecteur Windows.';
  await page.waitForFunction((text) => document.getElementById('c9901').textContent === text, line);
  assert.deepEqual(await page.$$eval('button.clip-button', (all) => all.map((b) => b.disabled)), [true, true]);
  await context.close();
});
