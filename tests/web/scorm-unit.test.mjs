// scorm.mjs without a browser: the time formats, the answers recorded as decimals within the
// strictest platform's limits, the runtime search through a frame of another origin, and a
// session's calls against a runtime that refuses some of them.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {CourseScorm} from '../../platform/web/scorm.mjs';
import {kMoodle} from './scorm-formats.mjs';

// Without a window the module finds no runtime and only exports.

test('elapsed times in the format of each version, within what the platforms accept', () => {
  const cases = [
    // ms, 1.2, 2004
    [0, '00:00:00.00', 'PT0H0M0.00S'],
    [1234, '00:00:01.23', 'PT0H0M1.23S'],
    [1235.1, '00:00:01.24', 'PT0H0M1.24S'],
    [59999, '00:01:00.00', 'PT0H1M0.00S'],
    [3723450, '01:02:03.45', 'PT1H2M3.45S'],
    [100 * 3600000, '100:00:00.00', 'PT100H0M0.00S'],
    [20000 * 3600000, '9999:59:59.99', 'PT20000H0M0.00S'],  // 1.2 has four digits of hours
    [-5, '00:00:00.00', 'PT0H0M0.00S'],  // a clock set back
  ];
  for (const [ms, v12, v2004] of cases) {
    assert.equal(CourseScorm.timespan12(ms), v12, `${ms} ms, 1.2`);
    assert.equal(CourseScorm.duration2004(ms), v2004, `${ms} ms, 2004`);
    assert.match(v12, kMoodle['1.2'].timespan);
    assert.match(v2004, kMoodle['2004'].timespan);
  }
});

test('moments: 1.2 time of day, 2004 date and time with its offset', () => {
  const date = new Date(2026, 11, 25, 9, 5, 7, 891);
  assert.equal(CourseScorm.time12(date), '09:05:07');
  assert.match(CourseScorm.time12(date), kMoodle['1.2'].time);
  const stamp = CourseScorm.timestamp2004(date);
  assert.match(stamp, /^2026-12-25T09:05:07\.89[+-]\d\d:\d\d$/);
  assert.match(stamp, kMoodle['2004'].time);
});

test('an answer is recorded as typed: numeric where the platform takes the decimal, else as text', () => {
  const cases = [
    // typed, 1.2, 2004 ("type response")
    ['2', 'numeric 2', 'numeric 2'],
    ['2.50', 'numeric 2.50', 'numeric 2.50'],
    ['-0.029', 'numeric -0.029', 'numeric -0.029'],
    ['+5', 'numeric 5', 'numeric 5'],
    ['.5', 'numeric 0.5', 'numeric 0.5'],
    ['00042', 'numeric 42', 'numeric 42'],
    ['101325', 'numeric 101325', 'fill-in 101325'],  // 2004's numeric takes five digits before the point
    ['1.01325e5', 'fill-in 1.01325e5', 'fill-in 1.01325e5'],
    ['&h10', 'fill-in &h10', 'fill-in &h10'],
    ['', 'fill-in ', 'fill-in '],  // ENTER alone: read as 0, but no 0 was typed
    ['abc', 'fill-in abc', 'fill-in abc'],
    ['{lang=x}1', 'fill-in {lang=x}1', 'other {lang=x}1'],  // a fill-in would read a language tag
    ['1[,]2', 'fill-in 1[,]2', 'other 1[,]2'],  // or a list
    ['мм', 'fill-in мм', 'fill-in мм'],
  ];
  for (const [typed, v12, v2004] of cases) {
    for (const [version, expected] of [['1.2', v12], ['2004', v2004]]) {
      const {type, response} = CourseScorm.answerRecord(typed, version);
      assert.equal(`${type} ${response}`, expected, `${JSON.stringify(typed)}, ${version}`);
      if (type === 'numeric' && version === '2004') assert.match(response, kMoodle['2004'].decimal);
    }
  }
});

test('scores: the share of tasks passed, two decimals, 100 for a section without tasks', () => {
  assert.deepEqual([[0, 3], [1, 3], [2, 3], [3, 3], [0, 0]].map(([p, n]) => CourseScorm.share(p, n)), [0, 33.33, 66.67, 100, 100]);
  for (const s of ['33.33', '66.67', '100']) assert.match(s, kMoodle['1.2'].decimal);
});

// A window of the page's own origin, or one of another origin whose properties throw.
function sameOrigin(props = {}) {
  const w = {...props};
  w.parent = w;
  return w;
}
function otherOrigin(parent) {
  const w = {};
  const deny = () => { throw new Error('SecurityError: blocked a frame with origin'); };
  Object.defineProperty(w, 'API', {get: deny});
  Object.defineProperty(w, 'API_1484_11', {get: deny});
  w.parent = parent;
  return w;
}

test('the runtime is found above a frame of another origin, in the opener, and not beyond the bound', () => {
  const api = {name: 'platform'};
  const top = sameOrigin({API: api});
  const middle = otherOrigin(top);
  const self = {parent: middle, opener: null};
  assert.deepEqual(CourseScorm.findRuntime(self), {version: '1.2', api});

  const opener = sameOrigin({API_1484_11: api});
  const popup = {opener};
  popup.parent = popup;
  assert.deepEqual(CourseScorm.findRuntime(popup), {version: '2004', api});

  // The parents first: a runtime above wins over the opener's.
  const both = {parent: sameOrigin({API: api}), opener};
  assert.equal(CourseScorm.findRuntime(both).version, '1.2');

  // A package takes its own version wherever it is, a plain page 2004 first; a package whose
  // version is not offered takes the other.
  const api2004 = {name: '2004'};
  const offersBoth = {parent: sameOrigin({API: api, API_1484_11: api2004}), opener: null};
  assert.equal(CourseScorm.findRuntime(offersBoth, '1.2').api, api);
  assert.equal(CourseScorm.findRuntime(offersBoth, '2004').api, api2004);
  assert.equal(CourseScorm.findRuntime(offersBoth).api, api2004);
  const split = {parent: sameOrigin({API_1484_11: api2004}), opener: sameOrigin({API: api})};
  assert.equal(CourseScorm.findRuntime(split, '1.2').api, api);
  assert.equal(CourseScorm.findRuntime({parent: sameOrigin({API_1484_11: api2004}), opener: null}, '1.2').api, api2004);

  // Twelve frames up is too far: the search stops, the page runs without a runtime.
  let w = sameOrigin({API: api});
  for (let i = 0; i < 12; ++i) w = {parent: w};
  assert.equal(CourseScorm.findRuntime({parent: w, opener: null}), null);
  assert.equal(CourseScorm.findRuntime(sameOrigin()), null);
});

// A 1.2 runtime that refuses the score with error 405 and throws on commit.
function refusingRuntime() {
  const calls = [];
  let last = '0';
  const api = {
    LMSInitialize: () => { calls.push('LMSInitialize'); last = '0'; return 'true'; },
    LMSGetValue: (e) => { calls.push(`LMSGetValue ${e}`); last = '0'; return e === 'cmi.interactions._count' ? '2' : ''; },
    LMSSetValue: (e, v) => {
      calls.push(`LMSSetValue ${e} ${v}`);
      last = e.startsWith('cmi.core.score') ? '405' : '0';
      return last === '0' ? 'true' : 'false';
    },
    LMSCommit: () => { calls.push('LMSCommit'); throw new Error('network down'); },
    LMSFinish: () => { calls.push('LMSFinish'); last = '0'; return 'true'; },
    LMSGetLastError: () => last,
    LMSGetErrorString: (code) => `error ${code}`,
  };
  return {api, calls};
}

// The page's scheduling by hand: what waits for a painted frame or for a task of its own runs
// when the test says so.
function scheduler() {
  const waiting = [];
  return {
    schedule: (fn) => { waiting.push(fn); },
    // Runs the waiting steps until none is left, or `limit` of them.
    run(limit = Infinity) {
      for (let n = 0; waiting.length && n < limit; ++n) waiting.shift()();
    },
    get size() { return waiting.length; },
  };
}

function windowOf(api) {
  const listeners = {};
  return {
    self: {parent: sameOrigin(api), opener: null, document: {visibilityState: 'visible'},
      addEventListener: (n, f) => { listeners[n] = f; }},
    listeners,
  };
}

test('a session goes on past refused calls, logs them, and finishes once', () => {
  const {api, calls} = refusingRuntime();
  const {self, listeners} = windowOf({API: api});
  const later = scheduler();
  let now = 1000;
  const warnings = [];
  const warn = console.warn;
  console.warn = (m) => warnings.push(m);
  try {
    const session = CourseScorm.start(self, '1.2', () => now, later.schedule);
    session.report(0, 'heatcap', '', 0, false, 3);
    session.report(1, '', '', 0, false, 0);
    now += 2500;
    session.report(2, 'heatcap-1-1', '3', 3, true, 0);
    session.report(3, 'heatcap-1', '', 0, false, 0);
    later.run();
    now += 60000;
    listeners.pagehide({persisted: false});
    listeners.pagehide({persisted: false});
    session.report(4, '', '', 0, false, 0);  // after the finish: nothing more
    later.run();
  } finally {
    console.warn = warn;
  }
  assert.equal(calls[0], 'LMSInitialize');
  assert.equal(calls.at(-1), 'LMSFinish');
  assert.equal(calls.filter((c) => c === 'LMSFinish').length, 1);
  assert.ok(calls.includes('LMSSetValue cmi.core.lesson_status incomplete'));
  // Numbered after the interactions the platform already holds.
  assert.ok(calls.includes('LMSSetValue cmi.interactions.2.id heatcap-1-1'));
  assert.ok(calls.includes('LMSSetValue cmi.interactions.2.latency 00:00:02.50'));
  assert.ok(calls.includes('LMSSetValue cmi.core.score.raw 33.33'));
  // Each commit carries the session time up to it.
  assert.ok(calls.includes('LMSSetValue cmi.core.session_time 00:00:02.50'), calls.join('\n'));
  assert.ok(calls.includes('LMSSetValue cmi.core.session_time 00:01:02.50'));
  assert.ok(!calls.some((c) => c.includes('lesson_status passed')));
  assert.ok(warnings.some((w) => /LMSSetValue\(cmi\.core\.score\.raw, 33\.33\): error 405/.test(w)), warnings.join('\n'));
  assert.ok(warnings.some((w) => /LMSCommit: Error: network down/.test(w)), warnings.join('\n'));
});

// A 2004 runtime that keeps each value and logs the calls.
function keepingRuntime(held = {}) {
  const calls = [];
  const values = {...held};
  const api = {
    Initialize: () => { calls.push('Initialize'); return 'true'; },
    GetValue: (e) => values[e] ?? '',
    SetValue: (e, v) => { calls.push(`SetValue ${e} ${v}`); values[e] = v; return 'true'; },
    Commit: () => { calls.push('Commit'); return 'true'; },
    Terminate: () => { calls.push('Terminate'); return 'true'; },
    GetLastError: () => '0',
    GetErrorString: () => '',
  };
  return {api, calls, values};
}

test('no call in the frame of a key: one batch after it, one call a task, one commit; hidden, all at once', () => {
  const {api, calls} = keepingRuntime();
  const {self, listeners} = windowOf({API_1484_11: api});
  const later = scheduler();
  const session = CourseScorm.start(self, '2004', () => 0, later.schedule);
  assert.deepEqual(calls, ['Initialize'], 'nothing but Initialize before the first frame');
  session.report(0, 'gaslaws', '', 0, false, 3);
  for (let i = 0; i < 3; ++i) {
    session.report(1, '', '', 0, false, 0);
    session.report(2, `a${i}`, '1', 1, true, 0);
  }
  assert.deepEqual(calls, ['Initialize'], 'answers are only noted');
  later.run(1);  // the frame is painted: the batch starts with one call
  assert.equal(calls.length, 2);
  later.run(3);
  assert.equal(calls.length, 5, 'one call a task');
  // An answer noted while the batch runs goes into the next one.
  session.report(2, 'late', '2', 2, false, 0);
  later.run();
  assert.deepEqual(calls.filter((c) => c === 'Commit').length, 2, 'the batch, then the late answer');
  assert.ok(calls.indexOf('SetValue cmi.interactions.3.id late') > calls.indexOf('Commit'));
  // Noted, then the page is hidden before its frame: everything goes at once, and the
  // step still waiting sends nothing twice.
  session.report(2, 'hidden', '3', 3, true, 0);
  self.document.visibilityState = 'hidden';
  listeners.visibilitychange();
  const sent = calls.length;
  assert.equal(calls.at(-1), 'Commit');
  later.run();
  assert.equal(calls.length, sent, 'nothing sent twice');
  assert.equal(calls.filter((c) => c === 'SetValue cmi.interactions.4.id hidden').length, 1);
  // Put in the back/forward cache: committed, not finished; gone for good: finished.
  listeners.pagehide({persisted: true});
  assert.ok(!calls.includes('Terminate'));
  listeners.pageshow({persisted: true});
  listeners.pagehide({persisted: false});
  assert.deepEqual(calls.slice(-3), ['SetValue cmi.session_time PT0H0M0.00S', 'Commit', 'Terminate']);
});

test('held data: 2004 "resume" keeps the best score and the status, "ab-initio" starts clean, none goes down', () => {
  const cases = [
    // held, then one task of three and no pass: the statuses and scores written
    [{'cmi.entry': 'resume', 'cmi.completion_status': 'completed', 'cmi.success_status': 'passed', 'cmi.score.raw': '100'}, []],
    [{'cmi.entry': 'ab-initio', 'cmi.score.raw': '100'}, ['cmi.completion_status incomplete', 'cmi.score.raw 33.33']],
    [{'cmi.entry': '', 'cmi.completion_status': 'incomplete', 'cmi.score.raw': '10'}, ['cmi.score.raw 33.33']],
    [{'cmi.mode': 'review', 'cmi.entry': 'resume'}, []],
    [{'cmi.mode': 'browse'}, []],
  ];
  for (const [held, written] of cases) {
    const {api, calls} = keepingRuntime(held);
    const {self} = windowOf({API_1484_11: api});
    const later = scheduler();
    const session = CourseScorm.start(self, '2004', () => 0, later.schedule);
    session.report(0, 'gaslaws', '', 0, false, 3);
    session.report(3, 'gaslaws-1', '', 0, false, 0);
    later.run();
    const got = calls.filter((c) => /status|score\.raw/.test(c)).map((c) => c.replace(/^SetValue /, ''));
    assert.deepEqual(got, written, JSON.stringify(held));
  }
});

test('a runtime that refuses to initialize gets no other call, and the page says so once', () => {
  const calls = [];
  // The status line, as much of it as the notice touches.
  const line = {children: [], querySelector: () => line.children[0] ?? null,
    insertBefore: (node) => line.children.unshift(node)};
  const page = {getElementById: (id) => (id === 'status' ? line : null), createElement: () => ({})};
  const api = {Initialize: () => { calls.push('Initialize'); return 'false'; }, GetLastError: () => '101',
    GetErrorString: () => 'already initialized'};
  const warn = console.warn;
  console.warn = () => {};
  try {
    assert.equal(CourseScorm.start({parent: sameOrigin({API_1484_11: api}), opener: null, document: page}), null);
  } finally {
    console.warn = warn;
  }
  assert.deepEqual(calls, ['Initialize']);
  assert.deepEqual(line.children.map((n) => [n.className, n.textContent]),
      [['notice', 'Результаты не записываются: система обучения отказала (ошибка 101). ']]);
});
