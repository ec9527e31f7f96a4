// The oldest engines the pages are made for (README): a page whose newer APIs are taken away
// before its scripts run walks the course as course-replay does, its text layer with it, and
// typing reaches it without beforeinput (Firefox before 87). A text layer, a sound and a
// learning platform's reports that throw are each logged once, and the course goes on. In
// every engine.
import assert from 'node:assert/strict';
import {eachEngine, test} from './engines.mjs';
import {followReplay} from './follow.mjs';
import {textLines} from './reader.mjs';
import {gaslaws, joinKeys} from './scripts.mjs';

// Runs in the page before its scripts: the engine as the oldest supported ones are, without
// what came after them.
function olderEngine() {
  for (const o of [Element.prototype, Document.prototype, DocumentFragment.prototype]) delete o.replaceChildren;
  if (window.MediaQueryList) {
    MediaQueryList.prototype.addEventListener = undefined;
    MediaQueryList.prototype.removeEventListener = undefined;
  }
  delete window.AudioContext;
  delete window.webkitAudioContext;
  Object.defineProperty(window, 'visualViewport', {value: undefined, configurable: true});
  delete window.DecompressionStream;
  delete Uint8Array.fromBase64;
  for (const [o, names] of [[window, ['structuredClone', 'queueMicrotask', 'requestIdleCallback', 'ResizeObserver']],
    [Array.prototype, ['at', 'flat', 'flatMap', 'findLast']], [Object, ['hasOwn', 'fromEntries']],
    [String.prototype, ['replaceAll', 'at', 'matchAll']], [Promise, ['allSettled', 'any']]]) {
    for (const name of names) delete o[name];
  }
}

// Runs in the page before its scripts: the text layer's DOM call, the audio context's tones
// and the reports to a learning platform all throw.
function brokenHelpers() {
  Element.prototype.replaceChildren = () => { throw new Error('text layer broken'); };
  window.AudioContext = class {
    constructor() { this.state = 'suspended'; this.currentTime = 0; }
    suspend() { return Promise.resolve(); }
    resume() { return Promise.resolve(); }
    createOscillator() { throw new Error('audio broken'); }
  };
  // The program's own `var CourseScorm = ...` meets this property, and keeps it.
  const broken = {report() { throw new Error('reports broken'); }};
  Object.defineProperty(window, 'CourseScorm', {configurable: true, get: () => broken, set() {}});
}

// What Firefox before 87 gives a page for a typed number: the text in the field, then an
// input event (and no beforeinput before it).
async function typeWithoutBeforeInput(token, page) {
  if (!/^[0-9.e-]+$/.test(token)) {
    await page.pressToken(token);
    return;
  }
  await page.evaluate((text) => {
    const field = document.getElementById('typing');
    field.value = text;
    field.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: text}));
  }, token);
}

eachEngine((engine) => {
  test('without the APIs newer than the oldest engines: the course, its text layer, typing without beforeinput', async () => {
    const script = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet);
    const page = await engine.open('gaslaws', {before: olderEngine});
    await page.frame(1);
    assert.equal(await page.evaluate(() => typeof Element.prototype.replaceChildren), 'function', 'the fallback is in');
    const run = await followReplay(page, 'gaslaws', script, {name: `${engine.name}-older`, deliver: typeWithoutBeforeInput});
    assert.deepEqual(await page.evaluate(() => window.__layerLines()), textLines(run.texts[run.texts.length - 1]).layer,
        'the text layer at the last frame');
    assert.deepEqual(await page.evaluate(() => window.__course.consoleErrors), []);
    await page.close();
  });

  test('a text layer, a sound and reports that throw: each logged once, the course goes on', async () => {
    const script = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kWrongSet, gaslaws.kWrongSet);
    const page = await engine.open('gaslaws', {before: brokenHelpers});
    const run = await followReplay(page, 'gaslaws', script, {name: `${engine.name}-broken`});
    assert.ok(run.events.filter((e) => e.startsWith('tone ')).length >= 2, 'tones asked for');
    const errors = await page.evaluate(() => window.__course.consoleErrors);
    assert.deepEqual(errors.map((e) => e.slice(0, e.indexOf(' failed'))).sort(), ['audio', 'scorm', 'text layer'],
        errors.join('\n'));
    await page.close();
  });
});
