// The page inside a school's learning platform: finds the platform's SCORM runtime (1.2 or
// 2004) in the frames above the page or in the window that opened it, and reports there what
// the course tells report.js (course_web_report): the status, the score of the best run, each
// answer as an interaction, and the session time. Without a runtime nothing happens.
//
// No key waits for the platform: platforms commit with a synchronous request, and some take
// a second for any call. A report only notes its values; once the frame of the key that caused
// it is on the screen and the student has paused (no key for kQuietMs), they go to the
// runtime one call per task, so the page answers keys between the calls, and one commit (with
// the session time so far) ends them. A call that blocks still holds a key typed meanwhile,
// and Firefox even drops such a key (it discards key events while a synchronous request runs
// in the page's window tree): hence no call starts while the student is typing. When the page
// is hidden or put away, whatever is still noted goes at once. The session ends only when the
// page really goes away; a page back from the back/forward cache goes on with it.
//
// A runtime that refuses the session or a record gets a line in the console and one notice
// in the status line; the course goes on. A module, for its unit test; the page gets it
// inlined ahead of the program, its export the one global it leaves (assemble.mjs).

// Frames climbed from one starting window; learning platforms nest the content a few deep.
const kMaxSteps = 10;

const kCalls = {
  '1.2': {initialize: 'LMSInitialize', finish: 'LMSFinish', get: 'LMSGetValue', set: 'LMSSetValue',
    commit: 'LMSCommit', error: 'LMSGetLastError', errorText: 'LMSGetErrorString'},
  '2004': {initialize: 'Initialize', finish: 'Terminate', get: 'GetValue', set: 'SetValue',
    commit: 'Commit', error: 'GetLastError', errorText: 'GetErrorString'},
};
const kObjects = {'1.2': 'API', '2004': 'API_1484_11'};

// In the order of Outcome::Kind (screen/outcome.hpp).
const kKinds = ['run', 'entry', 'answer', 'task', 'section'];

// Each status element's values from lowest to highest: a status is never written lower than
// what the platform holds.
const kRanks = {
  'cmi.core.lesson_status': ['not attempted', 'browsed', 'incomplete', 'failed', 'completed', 'passed'],
  'cmi.completion_status': ['unknown', 'not attempted', 'incomplete', 'completed'],
  'cmi.success_status': ['unknown', 'failed', 'passed'],
};

const kNotice = 'Результаты не записываются: система обучения отказала';

// A call to the runtime starts only after this long without a key (typing a number runs
// faster than a key a second; reading the next line or thinking takes longer), and a batch
// waits no longer than kMaxWaitMs for such a pause.
const kQuietMs = 1000;
const kMaxWaitMs = 10000;

// The runtime of one of `versions` (in that order) in `win` or its parents: {version, api}
// or null. A frame of another origin throws when touched; it holds no runtime of ours, and
// the search goes on above it.
function searchUp(win, versions) {
  for (let steps = 0; win && steps < kMaxSteps; ++steps) {
    for (let i = 0; i < versions.length; ++i) {
      try {
        if (win[kObjects[versions[i]]]) return {version: versions[i], api: win[kObjects[versions[i]]]};
      } catch (e) {
        // another origin
      }
    }
    let parent = null;
    try {
      parent = win.parent;
    } catch (e) {
      return null;
    }
    if (!parent || parent === win) return null;
    win = parent;
  }
  return null;
}

// As the standard searches: the parent and its parents, then the opener and its parents.
function searchAll(self, versions) {
  // The page's own window never throws; searchUp copes with the others.
  const found = self.parent && self.parent !== self ? searchUp(self.parent, versions) : null;
  return found || (self.opener ? searchUp(self.opener, versions) : null);
}

// A package (`own`: its version) looks for its own version's runtime first, since a platform
// may offer both, then takes the other; a plain page takes the first it finds, 2004 first.
function findRuntime(self, own) {
  if (!own) return searchAll(self, ['2004', '1.2']);
  return searchAll(self, [own]) || searchAll(self, [own === '1.2' ? '2004' : '1.2']);
}

const pad = (n, width) => String(n).padStart(width, '0');

// Elapsed time as 1.2's timespan, HHHH:MM:SS.SS (two to four digits of hours; longer
// is held at the largest value it can write).
function timespan12(ms) {
  const cs = Math.min(Math.max(0, Math.round(ms / 10)), 9999 * 360000 + 359999);
  return `${pad(Math.floor(cs / 360000), 2)}:${pad(Math.floor(cs / 6000) % 60, 2)}:${pad(Math.floor(cs / 100) % 60, 2)}.${
    pad(cs % 100, 2)}`;
}

// Elapsed time as 2004's ISO 8601 duration, PTnHnMn.nnS.
function duration2004(ms) {
  const cs = Math.max(0, Math.round(ms / 10));
  return `PT${Math.floor(cs / 360000)}H${Math.floor(cs / 6000) % 60}M${Math.floor(cs / 100) % 60}.${pad(cs % 100, 2)}S`;
}

// A moment in local time: 1.2 time of day HH:MM:SS, 2004 date and time with its offset.
function time12(date) {
  return `${pad(date.getHours(), 2)}:${pad(date.getMinutes(), 2)}:${pad(date.getSeconds(), 2)}`;
}

function timestamp2004(date) {
  const offset = -date.getTimezoneOffset();
  const zone = `${offset < 0 ? '-' : '+'}${pad(Math.floor(Math.abs(offset) / 60), 2)}:${pad(Math.abs(offset) % 60, 2)}`;
  const day = `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`;
  return `${day}T${time12(date)}.${pad(Math.floor(date.getMilliseconds() / 10), 2)}${zone}`;
}

// The entry as a decimal the strictest platforms take for a numeric answer: 1.2 any digits,
// 2004 at most five before the point and 18 after it; null where it is none. Other spellings
// of the same number (+5, .5, 5., 007) are written plainly.
function plainDecimal(text, version) {
  const m = /^([+-]?)([0-9]*)(?:\.([0-9]*))?$/.exec(text);
  if (!m || !(m[2] || m[3])) return null;
  const whole = m[2].replace(/^0+(?=[0-9])/, '') || '0';
  const fraction = m[3] || '';
  const out = `${m[1] === '-' ? '-' : ''}${whole}${fraction ? `.${fraction}` : ''}`;
  const limit = version === '2004' ? /^-?[0-9]{1,5}(\.[0-9]{1,18})?$/ : /^-?[0-9]+(\.[0-9]+)?$/;
  return out.length <= 255 && limit.test(out) ? out : null;
}

// How an answer is recorded: {type, response}, the entry exactly as typed. A numeric
// interaction where the entry is a decimal the platform takes; else a fill-in (at most 250
// characters in 2004, 255 in 1.2; an entry is at most 255); in 2004 an entry that a fill-in
// would read as a language tag or a list ("{", "[,]") is "other", plain text. An empty
// entry is recorded empty: the course read it as 0, but nobody typed a 0.
function answerRecord(entry, version) {
  const decimal = plainDecimal(entry, version);
  if (decimal !== null) return {type: 'numeric', response: decimal};
  if (version === '1.2') return {type: 'fill-in', response: entry.slice(0, 255)};
  if (entry.length <= 250 && !entry.startsWith('{') && !entry.includes('[,]')) return {type: 'fill-in', response: entry};
  return {type: 'other', response: entry};
}

// The share of tasks passed, 0 to 100, two decimals at most.
function share(passed, tasks) {
  return tasks > 0 ? Math.round(passed / tasks * 10000) / 100 : 100;
}

function rank(element, value) { return kRanks[element].indexOf(value); }

// Keeps input.last at the moment the student last pressed a key, typed or touched the page:
// keys of the keyboard, of a phone's (beforeinput, often without a keydown) and the touch
// buttons.
function watchInput(win, input) {
  const note = () => { input.last = Date.now(); };
  for (const type of ['keydown', 'beforeinput', 'pointerdown']) win.addEventListener(type, note, true);
}

// The page's schedule for the runtime's calls: after the paint, then after a pause in the
// student's input (or kMaxWaitMs at most); a hidden page at once.
function pageSchedule(win, input) {
  return (fn, soon) => {
    courseAfterPaint(win, () => {
      const since = Date.now();
      const quiet = () => {
        const now = Date.now();
        const wait = Math.min(input.last + kQuietMs, since + kMaxWaitMs) - now;
        if (wait <= 0 || win.document.visibilityState === 'hidden') fn();
        else win.setTimeout(quiet, wait);
      };
      quiet();
    }, soon);
  };
}

// The notice in the page's status line, once; the program's own text stays beside it
// (status.js writes that into its own span).
function showNotice(win, code) {
  const line = win.document && win.document.getElementById ? win.document.getElementById('status') : null;
  if (!line || line.querySelector('.notice')) return;
  const notice = win.document.createElement('span');
  notice.className = 'notice';
  notice.textContent = `${kNotice}${code && code !== '0' ? ` (ошибка ${code}).` : '.'} `;
  line.insertBefore(notice, line.firstChild);
}

// `schedule(fn)` runs fn after the current frame is painted; `notify(code)` tells the student
// that results are not recorded.
class Session {
  constructor(found, clock, schedule, notify) {
    this.version = found.version;
    this.api = found.api;
    this.calls = kCalls[found.version];
    this.clock = clock;
    this.schedule = schedule;
    this.notify = notify;
    this.started = clock();
    this.open = false;
    this.preview = false;   // browse or review: no attempt
    this.held = {};         // status elements: the highest value known on the platform
    this.best = null;
    this.run = {tasks: 0, passed: {}};
    this.opened = [];       // when each answer line not yet judged was opened
    this.interactions = 0;
    this.noted = [];        // [element, value] not yet handed to the runtime, in order
    this.work = [];         // the values of the batch under way
    this.at = 0;            // the first of them not yet sent
    this.busy = false;      // a batch is waiting for its frame or running
    this.batches = 0;
  }

  // One call to the runtime: its result, or undefined where it threw. A refusal is logged;
  // one of a record or of the session itself (not of a read) is told to the student too.
  call(what, args) {
    const name = this.calls[what];
    let result;
    let code = '0';
    try {
      result = this.api[name](...(args || []));
      code = String(this.api[this.calls.error]());
      // 2004 answers a read of an element never written with 403; that is no refusal.
      if (code !== '0' && !(what === 'get' && code === '403')) {
        console.warn(`SCORM ${name}(${(args || []).join(', ')}): error ${code} ${this.api[this.calls.errorText](code)}`);
      }
    } catch (e) {
      code = '';
      console.warn(`SCORM ${name}: ${e}`);
    }
    if (code !== '0' && what !== 'get') this.notify(code);
    this.lastError = code;
    return result;
  }

  get(element) { return String(this.call('get', [element]) || ''); }

  // Noted now, sent after the frame; a later value of an element still waiting replaces it.
  set(element, value) {
    value = String(value);
    for (let i = 0; i < this.noted.length; ++i) {
      if (this.noted[i][0] === element) {
        this.noted[i][1] = value;
        return;
      }
    }
    this.noted.push([element, value]);
    this.later();
  }

  // A status written only where it raises what the platform holds.
  raise(element, value) {
    if (rank(element, value) <= rank(element, this.held[element])) return;
    this.held[element] = value;
    this.set(element, value);
  }

  timeValue() {
    const elapsed = this.clock() - this.started;
    return this.version === '1.2' ? ['cmi.core.session_time', timespan12(elapsed)] : ['cmi.session_time', duration2004(elapsed)];
  }

  // A batch: the values noted until its frame was painted, the session time, one commit.
  // Each call in a task of its own, so keys between them are answered; values noted
  // meanwhile make the next batch. `batches` tells a step of a batch that flush() has sent.
  later() {
    if (this.busy || !this.open) return;
    this.busy = true;
    const batch = ++this.batches;
    this.schedule(() => {
      if (batch !== this.batches) return;
      this.work = this.noted;
      this.at = 0;
      this.noted = [];
      this.step(batch, 0);
    });
  }

  step(batch, at) {
    if (batch !== this.batches || !this.open) return;
    if (at < this.work.length) {
      this.call('set', this.work[at]);
      this.at = at + 1;
    } else if (at === this.work.length) {
      this.call('set', this.timeValue());
    } else {
      this.work = [];
      this.busy = false;
      this.call('commit', ['']);
      if (this.noted.length) this.later();
      return;
    }
    this.schedule(() => this.step(batch, at + 1), true);
  }

  // Everything noted, at once: the page is being hidden or put away (`always`: with the
  // session time even where nothing else is noted).
  flush(always) {
    if (!this.open || !always && !this.busy && !this.noted.length) return;
    const sets = this.work.slice(this.at).concat(this.noted);
    ++this.batches;
    this.work = [];
    this.noted = [];
    this.busy = false;
    sets.push(this.timeValue());
    for (let i = 0; i < sets.length; ++i) this.call('set', sets[i]);
    this.call('commit', ['']);
  }

  // Reads what the platform holds: the mode, the statuses, the best score and the answers so far.
  begin() {
    const v12 = this.version === '1.2';
    const mode = this.get(v12 ? 'cmi.core.lesson_mode' : 'cmi.mode');
    this.preview = mode === 'browse' || mode === 'review';
    Object.keys(kRanks).forEach((element) => {
      if ((element === 'cmi.core.lesson_status') === v12) this.held[element] = this.get(element);
    });
    // 1.2 keeps the score from one launch to the next; 2004 keeps it where the attempt
    // goes on ("resume"), and a new attempt ("ab-initio") starts clean.
    const raw = this.get(v12 ? 'cmi.core.score.raw' : 'cmi.score.raw');
    const fresh = !v12 && this.get('cmi.entry') === 'ab-initio';
    this.best = raw !== '' && !isNaN(Number(raw)) && !fresh ? Number(raw) : null;
    this.interactions = Number(this.get('cmi.interactions._count')) || 0;
    if (this.preview) {
      // A teacher looking: 1.2 says so; nothing else is an attempt.
      if (v12 && mode === 'browse') this.raise('cmi.core.lesson_status', 'browsed');
    } else {
      this.raise(v12 ? 'cmi.core.lesson_status' : 'cmi.completion_status', 'incomplete');
    }
    this.later();
  }

  initialize() {
    const ok = this.call('initialize', ['']);
    if (String(ok) !== 'true') return false;
    this.open = true;
    this.begin();
    return true;
  }

  // Back from the back/forward cache: the session goes on if the platform still holds it
  // open, else a new one opens where the platform allows.
  resume() {
    if (!this.open) return;
    this.get(this.version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status');
    if (this.lastError === '0') return;
    this.open = false;
    ++this.batches;
    this.busy = false;
    this.work = [];
    this.noted = [];
    if (!this.initialize()) this.notify(this.lastError);
  }

  score(value) {
    if (this.preview || this.best !== null && value <= this.best) return;
    this.best = value;
    const prefix = this.version === '1.2' ? 'cmi.core.score.' : 'cmi.score.';
    this.set(`${prefix}min`, 0);
    this.set(`${prefix}max`, 100);
    this.set(`${prefix}raw`, value);
    if (this.version === '2004') this.set('cmi.score.scaled', Math.round(value * 100) / 10000);
  }

  // 1.2 records when the answer was given, 2004 when its line was opened; the latency is the
  // time between the two.
  answer(id, entry, correct) {
    const now = this.clock();
    const opened = this.opened.length ? this.opened.shift() : now;
    if (this.preview) return;
    const n = `cmi.interactions.${this.interactions++}.`;
    const typed = answerRecord(entry, this.version);
    this.set(`${n}id`, id);
    this.set(`${n}type`, typed.type);
    if (this.version === '1.2') {
      this.set(`${n}time`, time12(new Date(now)));
      this.set(`${n}student_response`, typed.response);
      this.set(`${n}result`, correct ? 'correct' : 'wrong');
      this.set(`${n}latency`, timespan12(now - opened));
    } else {
      this.set(`${n}timestamp`, timestamp2004(new Date(opened)));
      this.set(`${n}learner_response`, typed.response);
      this.set(`${n}result`, correct ? 'correct' : 'incorrect');
      this.set(`${n}latency`, duration2004(now - opened));
    }
  }

  report(kind, id, entry, value, correct, tasks) {
    if (!this.open) return;
    switch (kKinds[kind]) {
      case 'run':
        this.run = {tasks, passed: {}};
        this.opened = [];
        return;
      case 'entry':
        this.opened.push(this.clock());
        return;
      case 'answer':
        this.answer(id, entry, correct);
        return;
      case 'task':
        this.run.passed[id] = true;
        this.score(share(Object.keys(this.run.passed).length, this.run.tasks));
        return;
      case 'section':
        this.score(share(Object.keys(this.run.passed).length, this.run.tasks));
        if (this.preview) return;
        if (this.version === '1.2') {
          this.raise('cmi.core.lesson_status', 'passed');
        } else {
          this.raise('cmi.completion_status', 'completed');
          this.raise('cmi.success_status', 'passed');
        }
        return;
      default:
        return;
    }
  }

  // Once: the page goes away for good.
  finish() {
    if (!this.open) return;
    if (this.version === '2004') this.set('cmi.exit', 'normal');  // the course keeps nothing to resume
    this.flush(true);
    this.open = false;
    this.call('finish', ['']);
  }

  // Follows the page's life: what is noted goes to the platform when the page is hidden or
  // put away; the session ends only when the page is not kept for coming back.
  watch(win) {
    win.addEventListener('visibilitychange', () => {
      if (win.document.visibilityState === 'hidden') this.flush();
    });
    win.addEventListener('pagehide', (e) => {
      if (e && e.persisted) this.flush();
      else this.finish();
    });
    win.addEventListener('pageshow', (e) => {
      if (e && e.persisted) this.resume();
    });
  }
}

let session = null;

// Looks for the runtime (`own`: the package's version, if any) and opens the session.
// `clock` and `schedule` are the page's unless a test gives its own.
function start(win, own, clock, schedule) {
  const found = findRuntime(win, own);
  if (!found) return null;
  // The page's start counts as input: the first ENTER often follows at once.
  const input = {last: Date.now()};
  const s = new Session(found, clock || Date.now, schedule || pageSchedule(win, input),
    (code) => showNotice(win, code));
  if (!s.initialize()) {
    s.notify(s.lastError);
    return null;
  }
  watchInput(win, input);
  s.watch(win);
  return s;
}

// The entry's code-page-866 bytes as text (the browsers' decoder of that code page).
function decode(bytes) {
  try {
    return new TextDecoder('ibm866').decode(bytes);
  } catch (e) {
    let s = '';
    for (let i = 0; i < bytes.length; ++i) s += bytes[i] < 128 ? String.fromCharCode(bytes[i]) : '\ufffd';
    return s;
  }
}

if (typeof window !== 'undefined' && typeof document !== 'undefined') {
  session = start(window, document.documentElement.getAttribute('data-scorm'));
}

export const CourseScorm = {
  // From report.js; never throws into the program.
  report(kind, id, entryBytes, value, correct, tasks) {
    if (!session) return;
    try {
      session.report(kind, id, decode(entryBytes), value, correct, tasks);
    } catch (e) {
      console.warn(`SCORM: ${e}`);
    }
  },
  // For the tests.
  findRuntime, start, timespan12, duration2004, time12, timestamp2004, answerRecord, share,
};
