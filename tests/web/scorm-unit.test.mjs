// scorm.js without a browser: the time formats, the answers recorded as decimals within the
// strictest platform's limits, the runtime search through a frame of another origin, and a
// session's calls against a runtime that refuses some of them.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {kMoodle} from './scorm-formats.mjs';

const kSource = readFileSync(join(fileURLToPath(import.meta.url), '../../../platform/web/scorm.js'), 'utf8');
// The script as the page runs it, without a window: it finds nothing and only exports.
const CourseScorm = new Function(`${kSource}\nreturn CourseScorm;`)();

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

test('an answer is recorded as typed where it is a decimal the platform takes, else as the number read', () => {
  const cases = [
    // typed, value read, 1.2, 2004
    ['2', 2, '2', '2'],
    ['2.50', 2.5, '2.50', '2.50'],
    ['-0.029', -0.029, '-0.029', '-0.029'],
    ['+5', 5, '5', '5'],
    ['.5', 0.5, '0.5', '0.5'],
    ['5.', 5, '5', '5'],
    ['00042', 42, '42', '42'],
    ['101325', 101325, '101325', null],  // 2004 takes five digits before the point
    ['1.01325e5', 101325, '101325', null],
    ['0.0224', Math.fround(0.0224), '0.0224', '0.0224'],
    ['2.2e-2', Math.fround(0.022), '0.022', '0.022'],
    ['&h10', 16, '16', '16'],
    ['', 0, '0', '0'],
    ['abc', 0, '0', '0'],
    ['1e30', 1e30, null, null],
    ['1.' + '1'.repeat(19), 1.1111111, '1.' + '1'.repeat(19), '1.111111'],
  ];
  for (const [typed, value, v12, v2004] of cases) {
    assert.equal(CourseScorm.response(typed, value, '1.2'), v12, `${typed}, 1.2`);
    assert.equal(CourseScorm.response(typed, value, '2004'), v2004, `${typed}, 2004`);
    if (v12 !== null) assert.match(v12, /^-?[0-9]+(\.[0-9]+)?$/);
    if (v2004 !== null) assert.match(v2004, kMoodle['2004'].decimal);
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

test('a session goes on past refused calls, logs them, and finishes once', () => {
  const {api, calls} = refusingRuntime();
  const listeners = {};
  const self = {parent: sameOrigin({API: api}), opener: null, addEventListener: (n, f) => { listeners[n] = f; }};
  let now = 1000;
  const warnings = [];
  const warn = console.warn;
  console.warn = (m) => warnings.push(m);
  try {
    const session = CourseScorm.start(self, () => now);
    session.report(0, 'heatcap', '', 0, false, 3);
    session.report(1, '', '', 0, false, 0);
    now += 2500;
    session.report(2, 'heatcap-1-1', '3', 3, true, 0);
    session.report(3, 'heatcap-1', '', 0, false, 0);
    now += 60000;
    listeners.pagehide();
    listeners.pagehide();
    session.report(4, '', '', 0, false, 0);  // after the finish: nothing more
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
  assert.ok(calls.includes('LMSSetValue cmi.core.session_time 00:01:02.50'));
  assert.ok(!calls.some((c) => c.includes('lesson_status passed')));
  assert.ok(warnings.some((w) => /LMSSetValue\(cmi\.core\.score\.raw, 33\.33\): error 405/.test(w)), warnings.join('\n'));
  assert.ok(warnings.some((w) => /LMSCommit: Error: network down/.test(w)), warnings.join('\n'));
});

test('a runtime that refuses to initialize gets no other call', () => {
  const calls = [];
  const api = {Initialize: () => { calls.push('Initialize'); return 'false'; }, GetLastError: () => '101',
    GetErrorString: () => 'already initialized'};
  const warn = console.warn;
  console.warn = () => {};
  try {
    assert.equal(CourseScorm.start({parent: sameOrigin({API_1484_11: api}), opener: null}), null);
  } finally {
    console.warn = warn;
  }
  assert.deepEqual(calls, ['Initialize']);
});
