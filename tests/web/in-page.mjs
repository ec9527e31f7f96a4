// The code the tests put into a course page. The watch runs before the page's own script:
// every frame the page counts is copied as it is counted, timers and animation frames are
// counted, and (on request) the AudioContext is a recorder or one of the ways audio fails.
// Each part below runs in the page on its own, with the watch's record (window.__course)
// and its options; watchScript() is the whole watch as one script, for any driver.

// What the page threw, seen from inside (engines whose driver reports no page errors), and
// what it wrote to the console as an error (a helper's failure, guard.js).
function watchErrors(course) {
  addEventListener('error', (e) => course.errors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => course.errors.push(String(e.reason)));
  course.consoleErrors = [];
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    course.consoleErrors.push(args.map(String).join(' '));
    consoleError(...args);
  };
}

// The page's pictures and text as the tests read them: RGB in base64, the text layer as
// "kind: text" lines (the format of course-replay --text), the live region's lines.
function readers() {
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
  // One text node, its lines joined by line breaks.
  window.__spokenLines = () => {
    const said = document.getElementById('spoken')?.textContent || '';
    return said ? said.split('\n') : [];
  };
}

// data-exit as it was each time data-state became "ended" (course.exitWhenEnded).
function watchEnds(course) {
  let exit = null;
  new MutationObserver((records) => {
    // Each record's new value is the old value of the next record of the same attribute.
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
}

// Each frame the canvas counts, copied as it is counted (course.snapshots by number); with
// `text`, the text layer, the live region and the focus as they were then too.
function watchFrames(course, {text}) {
  new MutationObserver((records) => {
    for (const r of records) {
      const canvas = r.target;
      const n = Number(canvas.dataset.frames);
      if (n <= 0) continue;
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      // The first frame that the page carries, painted before the program runs: the program
      // counts it as its own when it first waits, and the snapshot is taken then.
      if (canvas.dataset.state === 'starting') {
        course.painted = {at: performance.now(), layer: window.__layerLines(), programRan: typeof CourseCanvas !== 'undefined', rgba};
        continue;
      }
      course.snapshots.set(n, {
        state: canvas.dataset.state,
        pause: canvas.dataset.pause,
        rgba,
        layer: text ? window.__layerLines() : null,
        spoken: text ? window.__spokenLines() : null,
        focused: text && document.activeElement ? document.activeElement.id : null,
      });
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-frames']});
}

// The timers the page asks for, counted in the page: a driver's command may set a timer of
// its own as it starts (WebKit's WebDriver does), and that is not the page's.
// course.timersDuring(ms): how many the page set in the next `ms`.
function countTimers(course) {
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
}

// `audio`: false (the browser's own), 'fake' (a recorder, true says the same), 'throws'
// (creating a context throws), 'missing' (no WebAudio) or 'stuck' (a context that never
// resumes). The recorder plays nothing and keeps what is asked of it (course.oscillators);
// its clock stands still unless the test moves it (course.audioTime, in seconds).
function replaceAudio(course, {audio}) {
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

const kWatch = [watchErrors, readers, watchEnds, watchFrames, countTimers, replaceAudio];

// The watch as one script. `audio` as replaceAudio takes it; `text`: each snapshot keeps the
// text layer too (the benchmark leaves that copy out).
export function watchScript(audio, text) {
  const options = JSON.stringify({audio, text});
  return '(() => {\n' +
    'const course = {snapshots: new Map(), timers: 0, oscillators: [], contexts: 0, exitWhenEnded: [], errors: []};\n' +
    'window.__course = course;\n' +
    kWatch.map((part) => `(${part})(course, ${options});\n`).join('') + '})();';
}

// Sends an input method's composition to the focused text field as the browser would: the
// composition events, an uncancellable insertCompositionText for each update (the field
// holding the text so far), then the commit. For engines whose driver cannot compose.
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
