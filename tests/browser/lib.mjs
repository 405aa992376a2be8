// What every browser test shares: the quiz pages made by this build's
// velbo-pack, and the system's Chromium opening them from file:// with no
// network, each test with a browser profile of its own.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const sourceDir = process.env.VELBO_SOURCE_DIR || path.resolve(import.meta.dirname, '../..');
export const velboPack = process.env.VELBO_PACK || path.join(sourceDir, 'build/native/tools/velbo-pack');
export const workDir = process.env.VELBO_BROWSER_WORK || fs.mkdtempSync(path.join(os.tmpdir(), 'velbo-browser-'));
fs.mkdirSync(workDir, { recursive: true });

// velbo-pack with its arguments; its standard output.
export function pack(...args) {
  return execFileSync(velboPack, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// The verdict velbo-pack grade gives for `typed` against `accepted`.
export function grade(accepted, typed) {
  return pack('grade', '--', accepted, typed).replace(/\n$/, '');
}

// Makes the page of a quiz source or player (a path, or a source's text
// written to NAME/quiz.toml first) into the work folder; its path.
export function makePage(name, { source, text, files = {} } = {}) {
  let input = source;
  if (text !== undefined) {
    const folder = path.join(workDir, 'sources', name);
    fs.mkdirSync(folder, { recursive: true });
    for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
    input = path.join(folder, 'quiz.toml');
    fs.writeFileSync(input, text);
  }
  const page = path.join(workDir, name + '.html');
  pack('web', input, '-o', page);
  return page;
}

export const chromiumPath = process.env.VELBO_CHROMIUM || '/usr/bin/chromium';

// A headless Chromium as these machines run it: no sandbox (root), no GPU,
// nothing done in the background over a network there is not.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// Opens `file` in a new page of `context`, a Playwright or a puppeteer
// browser context (both answer alike here), and waits until the quiz is
// drawn; collects the page's console errors and every request it makes.
export async function open(context, file) {
  const page = await context.newPage();
  const seen = { errors: [], requests: [] };
  page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text()); });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  page.on('request', (r) => seen.requests.push(r.url()));
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready !== undefined);
  return { page, seen };
}

// Types into answer box `box` key by key, then presses Enter.
export async function answer(page, box, text) {
  const selector = '#c' + (4000 + box);
  await page.fill(selector, '');
  await page.focus(selector);
  await page.keyboard.insertText(text);
  await page.press(selector, 'Enter');
  return page.textContent('#c' + (5000 + box));
}

// velbo-pack run to fail: its exit status and what it printed on stderr.
export function packFailure(...args) {
  const run = spawnSync(velboPack, args, { encoding: 'utf8' });
  return { status: run.status, stderr: run.stderr };
}

// The page of an example of examples/ (made once per test file).
const examplePages = new Map();
export function examplePage(name) {
  if (!examplePages.has(name)) {
    examplePages.set(name, makePage('example-' + name, { source: examplePath(name) }));
  }
  return examplePages.get(name);
}
export const examplePath = (name) => path.join(sourceDir, 'examples', name, 'quiz.toml');
// A quiz of the Windows tests (tests/win/quizzes/NAME.toml).
export const testQuiz = (name) => path.join(sourceDir, 'tests/win/quizzes', name + '.toml');

// The JSON data a page file carries (core, blocks, pictures).
export function pageData(file) {
  const html = fs.readFileSync(file, 'utf8');
  const match = html.match(/<script type="application\/json" id="velbo-data">([^]*?)<\/script>/);
  return JSON.parse(match[1]);
}

// The accepted answers of a quiz source: the strings of its answer and
// answer2 keys (basic strings, whose escapes are JSON's).
export function acceptedAnswers(sourceText) {
  const answers = [];
  for (const m of sourceText.matchAll(/^\s*answer2?\s*=\s*("(?:[^"\\]|\\.)*")\s*$/gm)) answers.push(JSON.parse(m[1]));
  return answers;
}

// Windows-1252, the player's bytes for text: Latin-1 but for 0x80-0x9F.
const cp1252High = '\u20ac\ufffd\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\ufffd\u017d\ufffd' +
                   '\ufffd\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\ufffd\u017e\u0178';
export function toWindows1252(text) {
  return Buffer.from([...text].map((c) => {
    const high = cp1252High.indexOf(c);
    if (high >= 0 && c !== '\ufffd') return 0x80 + high;
    const code = c.codePointAt(0);
    if (code < 0x100 && (code < 0x80 || code > 0x9f)) return code;
    throw new Error(`no Windows-1252 byte for U+${code.toString(16)}`);
  }));
}
export function fromWindows1252(bytes) {
  return [...bytes].map((b) => (b >= 0x80 && b <= 0x9f ? cp1252High[b - 0x80] : String.fromCharCode(b))).join('');
}

// A play table of tests/data/play/NAME.tsv, shared with the Windows tests:
// one object per row, by column name; null when there is no such table.
export const playTableDir = path.join(sourceDir, 'tests/data/play');
export function playTable(name) {
  const file = path.join(playTableDir, name + '.tsv');
  if (!fs.existsSync(file)) return null;
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/).filter((l) => l !== '' && !l.startsWith('#'));
  const field = (f) => (f.length >= 2 && f.startsWith('"') && f.endsWith('"') ? f.slice(1, -1) : f);
  const columns = lines[0].split('\t');
  return lines.slice(1).map((line, i) => {
    const fields = line.split('\t');
    if (fields.length !== columns.length) throw new Error(`${name}.tsv: row ${i + 1} has ${fields.length} fields`);
    return Object.fromEntries(columns.map((c, k) => [c, field(fields[k])]));
  });
}

// The texts of every verdict of a page, in box order.
export async function verdicts(page) {
  return page.$$eval('.verdict', (all) => all.map((v) => v.textContent));
}

// Numbers of the questions whose note shows.
export async function shownNotes(page) {
  return page.$$eval('.note', (all) => all.filter((n) => !n.hidden && n.offsetParent !== null)
    .map((n) => Number(n.id.slice(1)) - 8000));
}
