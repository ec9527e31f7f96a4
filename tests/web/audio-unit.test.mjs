// audio.js without a browser, against a fake WebAudio context whose clock the test sets: the
// tones queue one after the other, silence cuts the sounding one and moves the rest up, the
// end of a run drops what has not started, and a context rests when nothing is to sound.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import vm from 'node:vm';

// The library as Emscripten's compiler takes it in, in a global scope of its own with the
// page's helpers it uses.
function loadAudio(win) {
  const library = {};
  const scope = {
    LibraryManager: {library},
    mergeInto: (into, members) => Object.assign(into, members),
    window: win,
    courseAfterPaint: (_win, fn) => fn(),
    CourseGuard: {run: (_helper, fn) => fn()},
  };
  vm.runInNewContext(readFileSync(new URL('../../platform/web/audio.js', import.meta.url), 'utf8'), scope);
  scope.CourseAudio = library.$CourseAudio;
  return library;
}

// A context that keeps its oscillators and what was done to them.
function fakeContext() {
  const context = {
    currentTime: 0, state: 'running', destination: {}, oscillators: [], states: [],
    createOscillator: () => {
      const osc = {frequency: {}, connect: () => {}, onended: null};
      osc.start = (at) => { osc.from = at; };
      osc.stop = (at) => { osc.to = at; };
      context.oscillators.push(osc);
      return osc;
    },
    createGain: () => ({gain: {}, connect: () => {}}),
    suspend: () => { context.state = 'suspended'; context.states.push('suspend'); return Promise.resolve(); },
    resume: () => { context.state = 'running'; context.states.push('resume'); return Promise.resolve(); },
  };
  return context;
}

function started() {
  const context = fakeContext();
  const library = loadAudio({AudioContext: function() { return context; }});
  library.$CourseAudio.keyArrived();
  return {context, library, audio: library.$CourseAudio};
}

const sounding = (context) => context.oscillators.map((o) => [o.frequency.value, o.from, o.to]);

test('no sound before the first key, nor where the browser has none', () => {
  const context = fakeContext();
  const library = loadAudio({AudioContext: function() { return context; }});
  library.course_web_tone(440, 0.5);
  assert.deepEqual(context.oscillators, []);
  const silent = loadAudio({});
  silent.$CourseAudio.keyArrived();
  assert.equal(silent.$CourseAudio.context, false);
  silent.course_web_tone(440, 0.5);  // skipped, no error
  silent.course_web_silence();
});

test('a context opened running rests until a tone, and tones queue one after the other', () => {
  const {context, library} = started();
  assert.deepEqual(context.states, ['suspend']);
  context.currentTime = 2;
  library.course_web_tone(440, 0.5);
  library.course_web_tone(880, 0.25);
  assert.deepEqual(context.states, ['suspend', 'resume']);
  assert.deepEqual(sounding(context), [[440, 2, 2.5], [880, 2.5, 2.75]]);
  // Each tone gone from the queue as it ends; the last one leaves the context resting.
  context.oscillators[0].onended();
  assert.deepEqual(context.states, ['suspend', 'resume']);
  context.oscillators[1].onended();
  assert.deepEqual(context.states, ['suspend', 'resume', 'suspend']);
  // A new tone after a pause starts now, not after the old ones' end.
  context.currentTime = 10;
  library.course_web_tone(220, 1);
  assert.deepEqual(sounding(context)[2], [220, 10, 11]);
});

test('silence cuts the sounding tone short and moves the queued ones up', () => {
  const {context, library, audio} = started();
  library.course_web_tone(440, 0.5);
  library.course_web_tone(880, 0.25);
  library.course_web_tone(660, 0.25);
  context.currentTime = 0.2;
  library.course_web_silence();
  const [first, second, third, ...moved] = context.oscillators;
  assert.equal(first.to, 0.2);
  // The queued ones are cancelled (no onended of theirs touches the queue) and scheduled anew.
  for (const old of [second, third]) {
    assert.equal(old.onended, null);
    assert.equal(old.to, 0.2);
  }
  assert.deepEqual(moved.map((o) => [o.frequency.value, o.from, o.to]), [[880, 0.2, 0.45], [660, 0.45, 0.7]]);
  assert.equal(audio.tones.length, 3);
  // Between tones there is nothing to cut.
  context.currentTime = 5;
  library.course_web_silence();
  assert.equal(context.oscillators.length, 5);
});

test('the end of a run drops the tones not yet started; the sounding one plays on', () => {
  const {context, library, audio} = started();
  library.course_web_tone(440, 0.5);
  library.course_web_tone(880, 0.25);
  context.currentTime = 0.1;
  audio.dropQueued();
  assert.deepEqual(Array.from(audio.tones, (t) => t.hz), [440]);
  assert.equal(context.oscillators[0].to, 0.5);
  assert.equal(context.oscillators[1].to, 0.1);
  assert.equal(context.state, 'running');
  // With the sounding one over, the context rests.
  context.oscillators[0].onended();
  assert.equal(audio.tones.length, 0);
  assert.equal(context.state, 'suspended');
});
