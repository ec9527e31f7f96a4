// A course page in headless Chromium, watched from inside: every frame the page counts is
// copied as it is counted, timers and animation frames are counted, and (on request) the
// AudioContext is a recorder or one of the ways audio fails. Keys go in as the browser's own
// key events. The other engines' pages (firefox.mjs, webdriver.mjs) install the same watch.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {kHeight, kWidth, writeRgbPng} from './replay.mjs';

export function siteDir() {
  const dir = process.env.COURSE_WEB_DIR;
  if (!dir) throw new Error('COURSE_WEB_DIR must name the built site (scripts/test-web.sh sets it)');
  return dir;
}

// The page from the site's folder, or from `base`, the address of a server that serves it.
export function pageUrl(program, base) {
  return base ? `${base}/${program}.html` : pathToFileURL(join(siteDir(), `${program}.html`)).href;
}

// Runs in the page before its own script. `audio`: false (the browser's own), 'fake' (a
// recorder, true says the same), 'throws' (creating a context throws), 'missing' (no WebAudio)
// or 'stuck' (a context that never resumes). `text`: each snapshot keeps the text layer too.
export function watch(audio, text) {
  const course = {snapshots: new Map(), timers: 0, oscillators: [], contexts: 0, exitWhenEnded: [], errors: []};
  window.__course = course;
  // What the page threw, seen from inside (engines whose driver reports no page errors).
  addEventListener('error', (e) => course.errors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => course.errors.push(String(e.reason)));
  // What the page itself wrote to the console as an error (a helper's failure, guard.js).
  course.consoleErrors = [];
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    course.consoleErrors.push(args.map(String).join(' '));
    consoleError(...args);
  };
  window.rgbBase64 = (rgba) => {
    const rgb = new Uint8Array(rgba.length / 4 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    let s = '';
    for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(s);
  };
  // The text layer as "kind: text" lines, the format of course-replay --text.
  window.__layerLines = () => {
    const out = [];
    const layer = document.getElementById('text');
    if (!layer) return out;
    for (const node of layer.children) {
      if (node.tagName === 'H1') out.push(`heading: ${node.textContent}`);
      else if (node.tagName === 'FIGURE') {
        out.push(`figure: ${node.querySelector('figcaption').textContent}`);
        for (const p of node.querySelectorAll('p')) out.push(`label: ${p.textContent}`);
      } else out.push(`${node.id === 'prompt' ? 'prompt' : 'text'}: ${node.textContent}`);
    }
    return out;
  };
  // The live region's announcement as lines (one text node, its lines joined by line breaks).
  window.__spokenLines = () => {
    const said = document.getElementById('spoken')?.textContent || '';
    return said ? said.split('\n') : [];
  };
  // data-exit as it was each time data-state became "ended".
  let exit = null;
  new MutationObserver((records) => {
    const after = {};
    for (let i = records.length - 1; i >= 0; --i) {
      const r = records[i];
      r.value = r.attributeName in after ? after[r.attributeName] : r.target.getAttribute(r.attributeName);
      after[r.attributeName] = r.oldValue;
    }
    for (const r of records) {
      if (r.attributeName === 'data-exit') exit = r.value;
      else if (r.value === 'ended' && r.oldValue !== 'ended') course.exitWhenEnded.push(exit);
    }
  }).observe(document, {subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['data-state', 'data-exit']});
  new MutationObserver((records) => {
    for (const r of records) {
      const canvas = r.target;
      const n = Number(canvas.dataset.frames);
      if (n <= 0) continue;
      // The first frame that the page carries, painted before the program runs: the program
      // counts it as its own when it first waits, and the snapshot is taken then.
      if (canvas.dataset.state === 'starting') {
        course.painted = {at: performance.now(), layer: window.__layerLines(),
          programRan: typeof CourseCanvas !== 'undefined',
          rgba: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data};
        continue;
      }
      course.snapshots.set(n, {
        state: canvas.dataset.state,
        pause: canvas.dataset.pause,
        rgba: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data,
        // The text layer and the live region as they were at this frame.
        layer: text ? window.__layerLines() : null,
        spoken: text ? window.__spokenLines() : null,
        focused: text && document.activeElement ? document.activeElement.id : null,
      });
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-frames']});
  // The timers the page asks for in `ms`, counted in the page: a driver's command may set a
  // timer of its own as it starts (WebKit's WebDriver does), and that is not the page's.
  const wait = window.setTimeout.bind(window);
  course.timersDuring = (ms) => new Promise((resolve) => {
    const at = course.timers;
    wait(() => resolve(course.timers - at), ms);
  });
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
    const original = window[name];
    if (!original) continue;
    window[name] = function(...args) {
      course.timers += 1;
      return original.apply(this, args);
    };
  }
  if (audio === 'missing') {
    delete window.AudioContext;
    delete window.webkitAudioContext;
    return;
  }
  if (audio === 'throws') {
    window.AudioContext = class {
      constructor() {
        course.contexts += 1;
        throw new DOMException('audio is not allowed here', 'NotAllowedError');
      }
    };
    return;
  }
  if (!audio) return;
  // An AudioContext that plays nothing and keeps what is asked of it. Its clock stands
  // still unless the test moves it (course.audioTime, in seconds).
  course.audioTime = 0;
  class FakeParam {
    constructor() { this.value = 0; }
    setValueAtTime(v) { this.value = v; }
  }
  class FakeNode {
    connect() {}
    disconnect() {}
  }
  window.AudioContext = class {
    constructor() {
      course.contexts += 1;
      this.state = audio === 'stuck' ? 'suspended' : 'running';
      this.destination = new FakeNode();
    }
    get currentTime() { return course.audioTime; }
    suspend() { this.state = 'suspended'; return Promise.resolve(); }
    // A stuck context's resume never settles, and its clock never runs.
    resume() {
      if (audio === 'stuck') return new Promise(() => {});
      this.state = 'running';
      return Promise.resolve();
    }
    createGain() { const g = new FakeNode(); g.gain = new FakeParam(); return g; }
    createOscillator() {
      const o = new FakeNode();
      const record = {type: null, frequency: null, start: null, stop: null};
      o.frequency = new FakeParam();
      o.start = (when) => { record.type = o.type; record.frequency = o.frequency.value; record.start = when; };
      o.stop = (when) => { record.stop = when; };
      course.oscillators.push(record);
      return o;
    }
  };
}

const kNamedKeys = {
  '<Enter>': {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  '<Esc>': {key: 'Escape', code: 'Escape', keyCode: 27},
  '<Backspace>': {key: 'Backspace', code: 'Backspace', keyCode: 8},
  '<Tab>': {key: 'Tab', code: 'Tab', keyCode: 9},
  '<Space>': {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  '<Left>': {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  '<Right>': {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  '<Up>': {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  '<Down>': {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  '<Home>': {key: 'Home', code: 'Home', keyCode: 36},
  '<End>': {key: 'End', code: 'End', keyCode: 35},
  '<PageUp>': {key: 'PageUp', code: 'PageUp', keyCode: 33},
  '<PageDown>': {key: 'PageDown', code: 'PageDown', keyCode: 34},
  '<Insert>': {key: 'Insert', code: 'Insert', keyCode: 45},
  '<Delete>': {key: 'Delete', code: 'Delete', keyCode: 46},
  '<Break>': {key: 'Pause', code: 'Pause', keyCode: 19, modifiers: 2},
};
for (let f = 1; f <= 10; ++f) kNamedKeys[`<F${f}>`] = {key: `F${f}`, code: `F${f}`, keyCode: 111 + f};

// The key event of one script character on a US keyboard (others: the character alone).
function characterKey(c) {
  if (/[0-9]/.test(c)) return {key: c, code: `Digit${c}`, keyCode: c.charCodeAt(0), text: c};
  if (/[a-z]/i.test(c)) return {key: c, code: `Key${c.toUpperCase()}`, keyCode: c.toUpperCase().charCodeAt(0), text: c};
  if (c === '.') return {key: c, code: 'Period', keyCode: 190, text: c};
  if (c === '-') return {key: c, code: 'Minus', keyCode: 189, text: c};
  return {key: c, code: '', keyCode: 0, text: c};
}

// The key events of one course-replay token.
export function keysOf(token) {
  if (token in kNamedKeys) return [kNamedKeys[token]];
  return Array.from(token).map(characterKey);
}

// Sends an input method's composition to the focused text field as the browser would: the
// composition events, an uncancellable insertCompositionText for each update (the field
// holding the text so far), then the commit. Runs in the page; for engines whose driver
// cannot compose (Chromium composes for real through the DevTools protocol as well).
export function composeInPage(updates, commit) {
  const field = document.activeElement;
  const fire = (event) => field.dispatchEvent(event);
  fire(new CompositionEvent('compositionstart', {bubbles: true, data: ''}));
  for (const text of updates) {
    fire(new CompositionEvent('compositionupdate', {bubbles: true, data: text}));
    fire(new InputEvent('beforeinput', {bubbles: true, inputType: 'insertCompositionText', data: text, isComposing: true}));
    field.value = text;
    fire(new InputEvent('input', {bubbles: true, inputType: 'insertCompositionText', data: text, isComposing: true}));
  }
  fire(new CompositionEvent('compositionend', {bubbles: true, data: commit}));
}

export class CoursePage {
  // `before`: a function of the caller's to run in the page before its script too. `text`:
  // the snapshot of each frame keeps the text layer and the live region (the benchmark leaves
  // that copy out).
  static async open(browser, program, {fakeAudio = false, audio = fakeAudio, viewport = {width: 1024, height: 800},
    touch = false, before, text = true, base} = {}) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({...viewport, hasTouch: touch, isMobile: touch});
    await page.evaluateOnNewDocument(watch, audio, text);
    if (before) await page.evaluateOnNewDocument(before);
    const cdp = await page.createCDPSession();
    await page.goto(pageUrl(program, base));
    return new CoursePage(page, cdp, errors);
  }

  constructor(page, cdp, errors) {
    this.page = page;
    this.cdp = cdp;
    this.errors = errors;
  }


  // The DevTools protocol sends any key event.
  static canPress() { return true; }

  static get hasViewport() { return true; }

  // What the page threw so far.
  async pageErrors() {
    return this.errors;
  }

  // Typed-ahead keys: all of them sent, none waiting for the page.
  async pressTokens(list) {
    await Promise.all(list.map((t) => this.pressToken(t)));
  }

  // An input method's composition, through the browser's own input method support.
  async compose(updates, commit) {
    for (const text of updates) {
      await this.cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
    }
    await this.cdp.send('Input.insertText', {text: commit});
  }

  // One key press: keydown (with its character, if any) and keyup.
  async press({key, code, keyCode = 0, text, modifiers = 0, autoRepeat = false}) {
    const common = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers};
    await this.cdp.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text,
      autoRepeat, ...common});
    if (!autoRepeat) await this.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
  }

  async pressToken(token) {
    for (const k of keysOf(token)) await this.press(k);
  }

  canvas(name) {
    return this.page.evaluate((n) => document.getElementById('screen').dataset[n], name);
  }

  async dataset() {
    return this.page.evaluate(() => ({...document.getElementById('screen').dataset}));
  }

  async status() {
    return this.page.evaluate(() => document.getElementById('status').textContent);
  }

  // Waits until the page has counted frame n; returns its state then.
  async frame(n, timeout = 10000) {
    await this.page.waitForFunction((k) => window.__course.snapshots.has(k), {polling: 'mutation', timeout}, n);
    return this.page.evaluate((k) => {
      const s = window.__course.snapshots.get(k);
      return {state: s.state, pause: s.pause};
    }, n);
  }

  // The first frame as the page painted it before its program ran: its RGB, the text layer
  // then ("kind: text" lines), and whether the program's script had run by then.
  async painted(timeout = 10000) {
    await this.page.waitForFunction(() => !!window.__course.painted, {polling: 'mutation', timeout});
    const {base64, programRan, layer} = await this.page.evaluate(() => ({
      base64: rgbBase64(window.__course.painted.rgba), programRan: window.__course.painted.programRan,
      layer: window.__course.painted.layer}));
    return {rgb: new Uint8Array(Buffer.from(base64, 'base64')), programRan, layer};
  }

  async state(wanted, timeout = 10000) {
    await this.page.waitForFunction((w) => document.getElementById('screen').dataset.state === w,
        {polling: 'mutation', timeout}, wanted);
  }

  // The text layer ("kind: text" lines), the live region's lines and the focused element's
  // id, as they were when the page counted frame n.
  // The live region's lines once it says something (the first page is said after the load).
  async waitSpoken(ms = 10000) {
    const until = Date.now() + ms;
    for (;;) {
      const lines = await this.page.evaluate(() => window.__spokenLines());
      if (lines.length || Date.now() > until) return lines;
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  snapshotText(n) {
    return this.page.evaluate((k) => {
      const {layer, spoken, focused} = window.__course.snapshots.get(k);
      return {layer, spoken, focused};
    }, n);
  }

  // The RGB of frame n as the canvas held it when the page counted it (then forgotten).
  async snapshotRgb(n) {
    const base64 = await this.page.evaluate((k) => {
      const rgba = window.__course.snapshots.get(k).rgba;
      window.__course.snapshots.delete(k);
      return rgbBase64(rgba);
    }, n);
    return new Uint8Array(Buffer.from(base64, 'base64'));
  }

  // The RGB on the canvas now.
  async canvasRgb() {
    const base64 = await this.page.evaluate(() => {
      const c = document.getElementById('screen');
      return rgbBase64(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    });
    return new Uint8Array(Buffer.from(base64, 'base64'));
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async close() {
    await this.page.close();
  }
}

export function outputDir() {
  const dir = process.env.COURSE_WEB_TEST_OUTPUT || join(siteDir(), '..', 'web-test-output');
  mkdirSync(dir, {recursive: true});
  return dir;
}

// Compares a canvas picture with a replay frame; on a difference both are written out to
// be looked at, and the message names them.
export function sameFrame(actual, expected, name) {
  if (actual.length !== expected.length) return `${name}: ${actual.length} bytes, expected ${expected.length}`;
  let first = -1;
  let count = 0;
  for (let i = 0; i < actual.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      if (first < 0) first = i / 3;
      count += 1;
    }
  }
  if (count === 0) return null;
  const dir = outputDir();
  writeRgbPng(join(dir, `${name}.actual.png`), actual);
  writeRgbPng(join(dir, `${name}.expected.png`), expected);
  return `${name}: ${count} pixels differ, the first at (${first % kWidth}, ${Math.floor(first / kWidth)}) of ` +
      `${kWidth}x${kHeight}; see ${dir}/${name}.actual.png and .expected.png`;
}
