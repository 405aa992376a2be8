// The quiz page: draws the quiz, routes the pupil's keys and clicks to the
// core (velbo-core.wasm, the player's own C++), and shows what the core
// answers. Nothing is decided here: the verdicts, the score, the code, which
// notes and pictures show, the answers file are the core's.
//
// Texts of the quiz go in as text (textContent), never as markup. The page
// makes no request: the core, the quiz, its pictures and clips are all in
// this file.
'use strict';

(function () {
  const LAYOUT_TEXT = 0;
  const LAYOUT_PICTURES = 1;
  const LAYOUT_VIDEO = 3;

  const data = JSON.parse(document.getElementById('velbo-data').textContent);

  // --- The core ------------------------------------------------------------

  let core = null;  // the module's exports

  function bytesOf(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Copies `bytes` into the core's memory; the caller frees the pointer.
  function put(bytes) {
    const pointer = core.velbo_alloc(bytes.length);
    new Uint8Array(core.memory.buffer, pointer, bytes.length).set(bytes);
    return pointer;
  }

  // Calls `fn` with the pointer and size of each byte array given, frees
  // them, and answers the core's result as bytes.
  function call(fn, ...arrays) {
    const pointers = arrays.map(put);
    const args = [];
    arrays.forEach((bytes, i) => args.push(pointers[i], bytes.length));
    const value = fn(...args);
    pointers.forEach((p) => core.velbo_free(p));
    const size = core.velbo_result_size();
    const result = new Uint8Array(core.memory.buffer, core.velbo_result(), size).slice();
    return { value, result };
  }

  const utf8 = new TextEncoder();
  const fromUtf8 = new TextDecoder('utf-8');
  const json = (bytes) => JSON.parse(fromUtf8.decode(bytes));

  // --- What the page shows -------------------------------------------------

  const $ = (id) => document.getElementById(id);
  const pageElement = $('page');
  let quiz = null;           // what the core says of the quiz
  let boxes = [];            // the answer boxes, by box number - 1
  let lastBox = null;        // the box that had the focus last (the F1 button's)
  let composing = false;     // a keyboard composition is under way
  const answerPictures = new Map();  // question -> blob: URL, made when first shown

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function showMessage(text) {
    const m = $('message');
    m.textContent = text;
    m.hidden = text === '';
  }

  function setColours(c) {
    const style = document.documentElement.style;
    for (const [name, value] of Object.entries(c)) style.setProperty('--' + name, value);
  }

  function fillHeader() {
    document.title = quiz.title || 'Velbo';
    $('c29').textContent = quiz.title;
    $('c28').textContent = quiz.explanation;
    $('c26').textContent = quiz.author;
    $('c32').textContent = quiz.scoreText;
    const link = $('c24');
    link.textContent = quiz.link;
    if (/^https?:\/\//.test(quiz.link)) link.href = quiz.link;
    $('credit').textContent = quiz.credit;
    $('hide-label').hidden = quiz.layout !== LAYOUT_PICTURES;
  }

  function questionPicture(q) {
    return (data.pictures || []).find((p) => p.q === q);
  }

  function pictureImage(info, src, alt) {
    const img = element('img');
    img.src = src;
    img.width = info.w;
    img.height = info.h;
    img.alt = alt;
    return img;
  }

  function makeVerdict(b) {
    const v = element('div', 'verdict', quiz.emptyVerdict);
    v.id = 'c' + (5000 + b);
    return v;
  }

  function makeBox(b, label) {
    const box = element('input', 'box');
    box.type = 'text';
    box.id = 'c' + (4000 + b);
    box.dataset.box = String(b);
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocomplete', 'off');
    box.spellcheck = false;
    box.setAttribute('aria-label', label);
    box.setAttribute('aria-describedby', 'c' + (5000 + b));
    if (quiz.layout !== LAYOUT_TEXT) box.maxLength = 128;
    boxes[b - 1] = box;
    return box;
  }

  function buildTextList() {
    quiz.questions.forEach((q) => {
      const n = q.number;
      const row = element('div', 'row');
      row.id = 'q' + n;
      const number = element('span', 'number label', n + '.');
      number.id = 'c2000-' + n;
      const text = element('div', 'question', q.text || '');
      text.id = 'c3000-' + n;
      row.append(number, text, makeBox(n, 'Question ' + n + (q.text ? ' : ' + q.text : '')), makeVerdict(n));
      pageElement.append(row);
    });
  }

  function buildGrid() {
    const grid = element('div', 'grid');
    const two = quiz.answersPerQuestion === 2;
    const clips = quiz.layout !== LAYOUT_PICTURES;
    quiz.questions.forEach((q) => {
      const n = q.number;
      const cell = element('div', clips ? 'cell clip-cell' : 'cell');
      cell.id = 'q' + n;
      const frame = element('div', 'frame');
      frame.id = 'c' + (9900 + n);
      let buttons = null;
      if (clips) {
        buttons = fillClipFrame(frame, n);
      } else {
        const picture = questionPicture(n);
        if (picture) frame.append(pictureImage(picture, 'data:' + picture.type + ';base64,' + picture.data, 'Image ' + n));
      }
      const number = element('span', 'number label', n + '.');
      number.id = 'c' + (2000 + n);
      const answers = element('div', two ? 'answers two' : 'answers');
      for (let k = 1; k <= quiz.answersPerQuestion; ++k) {
        const b = two ? 2 * (n - 1) + k : n;
        const labelText = two ? quiz.labels[k - 1] : '';
        if (two && labelText) {
          const label = element('span', 'answer-label label', labelText);
          if (n % 3 === 1) label.id = k === 1 ? 'c156-' + n : 'c156-' + n + '-2';
          answers.append(label);
        }
        answers.append(makeBox(b, 'Question ' + n + (labelText ? ', ' + labelText : '')), makeVerdict(b));
      }
      // The play and stop buttons come after the boxes, as in the player's
      // Tab order, though they stand left of them.
      cell.append(frame, number, answers);
      if (buttons) cell.append(buttons);
      if (q.note !== undefined) {
        const note = element('div', 'note label', q.note);
        note.id = 'c' + (8000 + n);
        note.hidden = !q.noteShown;
        cell.append(note);
      }
      grid.append(cell);
    });
    pageElement.append(grid);
  }

  // --- Clips -----------------------------------------------------------------
  //
  // The audio and video layouts play their clips as the player does: a play
  // button stops every clip and starts its own from the beginning (pressed
  // again, it starts it again: there is no pause); any stop button stops the
  // clip started last, back to its beginning. A clip plays only when a play
  // button is pressed (no browser lets a page start a sound by itself), and
  // becomes a blob: URL the first time. Clips of the kinds browsers do not
  // play came without their bytes: their frame says so, with no buttons.

  const clipElements = new Map();  // question -> its <audio> or <video>
  let lastClip = null;             // the element of the clip started last

  function clipInfo(q) {
    return (data.clips || []).find((c) => c.q === q);
  }

  // What a clip's frame says in place of the clip.
  function sayInFrame(frame, text) {
    frame.classList.add('says');
    frame.replaceChildren(element('p', 'clip-line', text));
  }

  function onlyInPlayerText(kind) {
    return kind === 'inconnu' ? 'Cet extrait se lit dans le lecteur Windows.'
      : 'Cet extrait (' + kind + ') se lit dans le lecteur Windows.';
  }

  // The svg drawing of a button: the player's green triangle or red square.
  function buttonIcon(play) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 16 16');
    svg.setAttribute('aria-hidden', 'true');
    svg.setAttribute('focusable', 'false');
    const shape = document.createElementNS(ns, play ? 'polygon' : 'rect');
    if (play) {
      shape.setAttribute('points', '5,4 12,8 5,12');
    } else {
      for (const [name, value] of [['x', 5], ['y', 5], ['width', 6], ['height', 6]]) shape.setAttribute(name, value);
    }
    shape.setAttribute('class', play ? 'play-icon' : 'stop-icon');
    svg.append(shape);
    return svg;
  }

  function clipButton(id, play, label) {
    const button = element('button', play ? 'clip-button play' : 'clip-button stop');
    button.type = 'button';
    button.id = id;
    button.title = label;
    button.setAttribute('aria-label', label);
    button.append(buttonIcon(play));
    return button;
  }

  // Fills question q's frame: the clip's element and, for a clip a browser
  // plays, answers its play and stop buttons; else the line said in its
  // place, and null.
  function fillClipFrame(frame, q) {
    const video = quiz.layout === LAYOUT_VIDEO;
    frame.classList.add('clip-frame', video ? 'video' : 'audio');
    const info = clipInfo(q);
    if (!info) {
      sayInFrame(frame, 'Cette question n\u2019a pas d\u2019extrait.');
      return null;
    }
    if (!info.data) {
      sayInFrame(frame, onlyInPlayerText(info.kind));
      return null;
    }
    const media = document.createElement(video ? 'video' : 'audio');
    media.id = 'clip' + q;
    media.preload = 'none';
    media.playsInline = true;
    media.setAttribute('playsinline', '');
    if (video) media.setAttribute('aria-label', 'Extrait vid\u00e9o ' + q);
    frame.append(media);
    clipElements.set(q, media);

    const buttons = element('div', 'clip-buttons');
    const play = clipButton('c' + (6000 + q), true, (video ? 'Regarder' : '\u00c9couter') + ' l\u2019extrait ' + q);
    const stop = clipButton('c' + (7000 + q), false, 'Arr\u00eater l\u2019extrait');
    play.addEventListener('click', () => playClip(q));
    stop.addEventListener('click', stopLastClip);
    buttons.append(play, stop);
    media.addEventListener('error', () => {
      // A clip of a kind browsers play, whose inside this one cannot read
      // (a WAV in a rare encoding, say).
      play.disabled = true;
      stop.disabled = true;
      stopMedia(media);
      const line = 'Ce navigateur ne lit pas cet extrait : il se lit dans le lecteur Windows.';
      sayInFrame(frame, line);
      announce('Question ' + q + ' : ' + line);
    });
    return buttons;
  }

  function stopMedia(media) {
    media.pause();
    if (media.readyState > 0) media.currentTime = 0;
  }

  // Called from the click itself, so that the browser lets it play.
  function playClip(q) {
    const media = clipElements.get(q);
    if (!media) return;
    for (const other of clipElements.values()) if (other !== media) stopMedia(other);
    if (!media.src) {
      const info = clipInfo(q);
      media.src = URL.createObjectURL(new Blob([bytesOf(info.data)], { type: info.type }));
    } else {
      media.currentTime = 0;
    }
    lastClip = media;
    const started = media.play();
    // A clip that cannot be read says so on its element's error event; a
    // play cut short by a stop says nothing.
    if (started) started.catch(() => {});
  }

  function stopLastClip() {
    if (lastClip) stopMedia(lastClip);
  }

  // --- What the core answered ------------------------------------------------

  function showAnswerPicture(q) {
    const info = (data.answerPictures || []).find((p) => p.q === q);
    const frame = $('c' + (9900 + q));
    if (!info || !frame) return;
    let url = answerPictures.get(q);
    if (!url) {
      const bytes = bytesOf(info.data);
      if (info.swapped) {
        const pointer = put(bytes);
        core.velbo_unswap(pointer, bytes.length);
        bytes.set(new Uint8Array(core.memory.buffer, pointer, bytes.length));
        core.velbo_free(pointer);
      }
      url = URL.createObjectURL(new Blob([bytes], { type: info.type }));
      answerPictures.set(q, url);
    }
    frame.replaceChildren(pictureImage(info, url, 'Image de r\u00e9ponse ' + q));
  }

  function showNote(q, shown) {
    const note = $('c' + (8000 + q));
    if (note) note.hidden = !shown;
  }

  // Applies what the core answered for one or more boxes; answers the
  // changes worth saying aloud.
  function apply(answer) {
    const said = [];
    for (const r of answer.boxes) {
      const verdict = $('c' + (5000 + r.box));
      if (!verdict) continue;
      verdict.textContent = r.verdict;
      verdict.className = 'verdict ' + r.paint;
      // A box graded again to the same verdict (left, say, to tick
      // "Cacher") changes nothing of its question: only a new verdict says
      // whether it is solved.
      const cell = $('q' + r.question);
      if (cell && r.changed) cell.classList.toggle('solved', r.solved);
      if (r.hideNote) showNote(r.question, false);
      if (r.showSolved) {
        if (quiz.solvedShowsNote) showNote(r.question, true);
        if (quiz.solvedShowsAnswerPicture) showAnswerPicture(r.question);
      }
      if (r.revealAllNotes) quiz.questions.forEach((q) => showNote(q.number, true));
      if (r.changed) said.push(r);
    }
    if (answer.changed) {
      $('c32').textContent = answer.scoreText;
      $('c30').textContent = answer.code;
    }
    return said;
  }

  function announce(text) {
    const region = $('announce');
    region.textContent = '';
    // A new node, so that the same words said twice are said again.
    window.setTimeout(() => { region.textContent = text; }, 50);
  }

  function questionName(r) {
    return 'Question ' + r.question + (quiz.answersPerQuestion === 2 ? ', r\u00e9ponse ' + (r.box % 2 === 1 ? 1 : 2) : '');
  }

  function checkBox(box) {
    const b = Number(box.dataset.box);
    const { result } = call((p, n) => core.velbo_check(b, p, n), utf8.encode(box.value));
    const said = apply(json(result));
    if (said.length === 1) announce(questionName(said[0]) + ' : ' + said[0].verdict + '. Score' + $('c32').textContent);
    remember();
  }

  function tryEverywhere(box) {
    if (!box) return;
    const b = Number(box.dataset.box);
    const answer = json(call((p, n) => core.velbo_try_everywhere(b, p, n), utf8.encode(box.value)).result);
    for (const r of answer.boxes) boxes[r.box - 1].value = box.value;
    apply(answer);
    const right = answer.boxes.filter((r) => r.paint === 'right').length;
    announce(answer.boxes.length + ' cases essay\u00e9es, ' + right + ' BRAVO. Score' + answer.scoreText);
    remember();
  }

  // Grades every box as it stands, as the player does when it opens with
  // answers: the score and code follow once, at the end.
  function checkAll() {
    let last = null;
    for (const box of boxes) {
      const b = Number(box.dataset.box);
      const answer = json(call((p, n) => core.velbo_check(b, p, n), utf8.encode(box.value)).result);
      apply({ boxes: answer.boxes, changed: false });
      if (answer.changed) last = answer;
    }
    if (last) {
      $('c32').textContent = last.scoreText;
      $('c30').textContent = last.code;
    }
  }

  // --- Keys and clicks -----------------------------------------------------

  function onKeyDown(event) {
    const box = event.target.closest && event.target.closest('input.box');
    if (event.key === 'F1') {
      event.preventDefault();
      tryEverywhere(box || lastBox);
      return;
    }
    if (!box) return;
    // Never while a keyboard composes a character.
    if (event.isComposing || composing || event.keyCode === 229) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      checkBox(box);
    }
  }

  function wireBoxes() {
    for (const box of boxes) {
      box.addEventListener('focus', () => {
        lastBox = box;
        box.select();
      });
      box.addEventListener('blur', () => checkBox(box));
      box.addEventListener('compositionstart', () => { composing = true; });
      box.addEventListener('compositionend', () => { composing = false; });
      box.addEventListener('input', remember);
    }
    document.addEventListener('keydown', onKeyDown);
    // The button does what F1 does, for the box that had the focus last.
    $('try-everywhere').addEventListener('mousedown', (event) => event.preventDefault());
    $('try-everywhere').addEventListener('click', () => tryEverywhere(lastBox || boxes[0]));
    $('c33').addEventListener('change', () => pageElement.classList.toggle('hiding', $('c33').checked));
    $('c27').addEventListener('click', saveAnswers);
    $('open-answers').addEventListener('click', () => $('answers-file').click());
    $('answers-file').addEventListener('change', () => {
      const file = $('answers-file').files[0];
      if (file) openAnswers(file);
      $('answers-file').value = '';
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) openAnswers(file);
    });
  }

  // --- Answers: kept in the browser, saved as a file, opened from one ----------

  let storageKey = null;  // null when the browser keeps nothing
  let hash = '';

  function texts() { return boxes.map((box) => box.value); }

  // What is said of the answers kept never covers the core's own message
  // on the quiz (a block it could not read), which the pupil must see.
  function tellOfKeeping(text) {
    if (!quiz.message) showMessage(text);
  }

  function remember() {
    if (!storageKey) return;
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(texts()));
    } catch (e) {
      storageKey = null;
      tellOfKeeping('Ce navigateur ne garde pas les r\u00e9ponses : pensez \u00e0 \u00ab Sauver \u00bb avant de fermer la page.');
    }
  }

  // The answers kept for this quiz, given back to the boxes; every page
  // opened from a file shares one storage, so it is kept by the quiz's
  // blocks, and by the page's name to tell a corrected quiz.
  function restore() {
    // A quiz the core could not read has no boxes: nothing to keep, and the
    // page's name stays with the quiz it last had.
    if (boxes.length === 0) return;
    let kept = null;
    try {
      const store = window.localStorage;
      storageKey = 'velbo:' + hash;
      const nameKey = 'velbo-page:' + data.name;
      const before = store.getItem(nameKey);
      kept = store.getItem(storageKey);
      if (before && before !== hash && !kept) {
        tellOfKeeping('Ce quiz a \u00e9t\u00e9 corrig\u00e9 depuis la derni\u00e8re fois : les r\u00e9ponses gard\u00e9es ne valent plus, il repart de z\u00e9ro.');
      }
      store.setItem(nameKey, hash);
    } catch (e) {
      storageKey = null;
      tellOfKeeping('Ce navigateur ne garde pas les r\u00e9ponses : pensez \u00e0 \u00ab Sauver \u00bb avant de fermer la page.');
      return;
    }
    if (!kept) return;
    let values = [];
    try { values = JSON.parse(kept); } catch (e) { values = []; }
    if (!Array.isArray(values)) return;
    boxes.forEach((box, i) => { box.value = typeof values[i] === 'string' ? values[i] : ''; });
    checkAll();
  }

  function saveAnswers() {
    const parts = texts().map((t) => utf8.encode(t + '\0'));
    const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    const { result } = call((p, n) => core.velbo_answers_file(p, n), all);
    const url = URL.createObjectURL(new Blob([result], { type: 'text/plain' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = data.name + '.txt';
    a.textContent = a.download;
    document.body.append(a);
    a.click();
    a.remove();
    window.setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function openAnswers(file) {
    file.arrayBuffer().then((buffer) => {
      const read = json(call((p, n) => core.velbo_read_answers(p, n), new Uint8Array(buffer)).result);
      boxes.forEach((box, i) => { box.value = read.texts[i] || ''; });
      checkAll();
      remember();
      if (read.lines !== boxes.length) {
        showMessage('Ce fichier a ' + read.lines + ' ligne' + (read.lines > 1 ? 's' : '') + ' et ce quiz ' +
          boxes.length + ' case' + (boxes.length > 1 ? 's' : '') + ' : est-ce bien le fichier de r\u00e9ponses de ce quiz ?');
      } else {
        showMessage('');
      }
    });
  }

  // --- Start -----------------------------------------------------------------

  function start(instance) {
    core = instance.exports;
    core._initialize();
    const packageBytes = bytesOf(data.package);
    const codesBytes = bytesOf(data.codes || '');
    hash = fromUtf8.decode(call((a, an, b, bn) => core.velbo_hash(a, an, b, bn), packageBytes, codesBytes).result);
    quiz = json(call((a, an, b, bn) => core.velbo_open(a, an, b, bn), packageBytes, codesBytes).result);
    setColours(quiz.colours);
    fillHeader();
    if (quiz.message) showMessage(quiz.message);
    if (quiz.layout === LAYOUT_TEXT) buildTextList(); else buildGrid();
    wireBoxes();
    restore();
    document.documentElement.dataset.ready = 'true';
  }

  WebAssembly.instantiate(bytesOf(data.core), {}).then((result) => start(result.instance)).catch((error) => {
    showMessage('Cette page ne peut pas s\u2019ouvrir : elle a \u00e9t\u00e9 ab\u00eem\u00e9e, ou ce navigateur est trop ancien (' + error + ').');
    document.documentElement.dataset.ready = 'error';
  });
})();
