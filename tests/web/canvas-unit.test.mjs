// canvas.js and keys.js without a browser: the frame count that the tests compare with
// course-replay's, where the page painted the first frame before the program ran, a key was
// typed before the program's first wait, or a run starts again.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import vm from 'node:vm';

// The two libraries in a global scope of their own, on a page whose canvas shows `frames`.
function load(frames) {
  // A DOMStringMap: what is set there is a string.
  const dataset = new Proxy({}, {set: (map, key, value) => Reflect.set(map, key, String(value))});
  Object.assign(dataset, {state: 'starting', frames});
  const canvas = {dataset};
  const library = {};
  const scope = {
    LibraryManager: {library},
    mergeInto: (into, members) => Object.assign(into, members),
    document: {getElementById: (id) => (id === 'screen' ? canvas : null)},
    CourseInput: {keys: []},
    CourseGuard: {run: (_helper, fn) => fn()},
    CourseText: {hush: () => {}},
    CourseAudio: {keyArrived: () => {}},
  };
  for (const name of ['canvas.js', 'keys.js']) {
    vm.runInNewContext(readFileSync(new URL(`../../platform/web/${name}`, import.meta.url), 'utf8'), scope);
  }
  scope.CourseCanvas = library.$CourseCanvas;
  scope.CourseKeys = library.$CourseKeys;
  scope.CourseCanvas.init();
  scope.CourseKeys.init();
  return {canvas, library, input: scope.CourseInput};
}

test('the first frame the page painted is the program\'s first, counted once', () => {
  const {canvas, library} = load(1);
  library.course_web_frame(false, 0);
  assert.deepEqual({...canvas.dataset}, {state: 'waiting', frames: '1'});
  library.course_web_running();
  library.course_web_frame(true, 15000);
  assert.deepEqual({...canvas.dataset}, {state: 'pause', frames: '2', pause: '15000'});
  library.course_web_running();
  assert.deepEqual({...canvas.dataset}, {state: 'running', frames: '2'});
});

test('without a painted first frame every frame counts', () => {
  const {canvas, library} = load(0);
  library.course_web_frame(false, 0);
  assert.equal(canvas.dataset.frames, '1');
});

test('a key typed before the first wait answers the painted frame: the program goes past it', () => {
  const {canvas, library, input} = load(1);
  input.keys.push(13);  // as input.js queues it
  input.onKey(13);
  assert.equal(library.course_web_take_key(), 13);
  assert.equal(library.course_web_take_key(), -1);
  library.course_web_frame(false, 0);
  assert.equal(canvas.dataset.frames, '2');
});

test('a run that starts again counts from nothing, its end forgotten', () => {
  const {canvas, library} = load(1);
  library.course_web_frame(false, 0);
  library.$CourseCanvas.end(11);
  assert.deepEqual({...canvas.dataset}, {state: 'ended', frames: '1', exit: '11'});
  library.$CourseCanvas.restart();
  assert.deepEqual({...canvas.dataset}, {state: 'running', frames: '0'});
  library.course_web_frame(false, 0);
  assert.equal(canvas.dataset.frames, '1');
});
