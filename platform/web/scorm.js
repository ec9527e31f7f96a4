// The page inside a school's learning platform: finds the platform's SCORM runtime (1.2 or
// 2004) in the frames above the page or in the window that opened it, and reports there what
// the course tells library.js (course_web_report): the status, the score of the best run, each
// answer as an interaction, and the session time at the end. Without a runtime nothing
// happens. A runtime that refuses a call gets a line in the console; the course goes on.
// A plain script (no module), inlined into the page ahead of the program.
var CourseScorm = (function() {
  'use strict';

  // Frames climbed from one starting window; learning platforms nest the content a few deep.
  var kMaxSteps = 10;

  var kCalls = {
    '1.2': {initialize: 'LMSInitialize', finish: 'LMSFinish', get: 'LMSGetValue', set: 'LMSSetValue',
      commit: 'LMSCommit', error: 'LMSGetLastError', errorText: 'LMSGetErrorString'},
    '2004': {initialize: 'Initialize', finish: 'Terminate', get: 'GetValue', set: 'SetValue',
      commit: 'Commit', error: 'GetLastError', errorText: 'GetErrorString'},
  };

  // In the order of Outcome::Kind (screen/outcome.hpp).
  var kKinds = ['run', 'entry', 'answer', 'task', 'section'];

  // The runtime in `win` or its parents: {version, api} or null. A frame of another origin
  // throws when touched; it holds no runtime of ours, and the search goes on above it.
  function searchUp(win) {
    for (var steps = 0; win && steps < kMaxSteps; ++steps) {
      try {
        if (win.API_1484_11) return {version: '2004', api: win.API_1484_11};
        if (win.API) return {version: '1.2', api: win.API};
      } catch (e) {
        // another origin
      }
      var parent = null;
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
  function findRuntime(self) {
    // The page's own window never throws; searchUp copes with the others.
    var found = self.parent && self.parent !== self ? searchUp(self.parent) : null;
    return found || (self.opener ? searchUp(self.opener) : null);
  }

  function pad(n, width) {
    var s = String(n);
    while (s.length < width) s = '0' + s;
    return s;
  }

  // Elapsed time as 1.2's timespan, HHHH:MM:SS.SS (two to four digits of hours; longer
  // is held at the largest value it can write).
  function timespan12(ms) {
    var cs = Math.min(Math.max(0, Math.round(ms / 10)), 9999 * 360000 + 359999);
    return pad(Math.floor(cs / 360000), 2) + ':' + pad(Math.floor(cs / 6000) % 60, 2) + ':' +
        pad(Math.floor(cs / 100) % 60, 2) + '.' + pad(cs % 100, 2);
  }

  // Elapsed time as 2004's ISO 8601 duration, PTnHnMn.nnS.
  function duration2004(ms) {
    var cs = Math.max(0, Math.round(ms / 10));
    return 'PT' + Math.floor(cs / 360000) + 'H' + Math.floor(cs / 6000) % 60 + 'M' + Math.floor(cs / 100) % 60 + '.' +
        pad(cs % 100, 2) + 'S';
  }

  // A moment in local time: 1.2 time of day HH:MM:SS, 2004 date and time with its offset.
  function time12(date) {
    return pad(date.getHours(), 2) + ':' + pad(date.getMinutes(), 2) + ':' + pad(date.getSeconds(), 2);
  }

  function timestamp2004(date) {
    var offset = -date.getTimezoneOffset();
    var zone = (offset < 0 ? '-' : '+') + pad(Math.floor(Math.abs(offset) / 60), 2) + ':' + pad(Math.abs(offset) % 60, 2);
    return pad(date.getFullYear(), 4) + '-' + pad(date.getMonth() + 1, 2) + '-' + pad(date.getDate(), 2) + 'T' +
        time12(date) + '.' + pad(Math.floor(date.getMilliseconds() / 10), 2) + zone;
  }

  // A decimal the strictest platforms take: 1.2 any digits, 2004 at most five before the point
  // and 18 after it. Other spellings of the same number (+5, .5, 5., 007) are written plainly.
  function plainDecimal(text, version) {
    var m = /^([+-]?)([0-9]*)(?:\.([0-9]*))?$/.exec(text);
    if (!m || !(m[2] || m[3])) return null;
    var whole = m[2].replace(/^0+(?=[0-9])/, '') || '0';
    var fraction = m[3] || '';
    var out = (m[1] === '-' ? '-' : '') + whole + (fraction ? '.' + fraction : '');
    var limit = version === '2004' ? /^-?[0-9]{1,5}(\.[0-9]{1,18})?$/ : /^-?[0-9]+(\.[0-9]+)?$/;
    return out.length <= 255 && limit.test(out) ? out : null;
  }

  // What the student typed, as a decimal: the entry itself where it is one, else the number
  // the course read from it (single precision: seven digits); null where neither fits.
  function response(entry, value, version) {
    return plainDecimal(entry, version) || plainDecimal(String(Number(value.toPrecision(7))), version);
  }

  // The share of tasks passed, 0 to 100, two decimals at most.
  function share(passed, tasks) {
    return tasks > 0 ? Math.round(passed / tasks * 10000) / 100 : 100;
  }

  function Session(found, clock) {
    this.version = found.version;
    this.api = found.api;
    this.calls = kCalls[found.version];
    this.clock = clock;
    this.started = clock();
    this.open = false;
    this.passed = false;
    this.best = null;
    this.run = {tasks: 0, passed: {}};
    this.opened = [];  // when each answer line not yet judged was opened
    this.interactions = 0;
  }

  Session.prototype.call = function(what, args) {
    var name = this.calls[what];
    var result;
    try {
      result = this.api[name].apply(this.api, args || []);
      var code = String(this.api[this.calls.error]());
      if (code !== '0') {
        console.warn('SCORM ' + name + '(' + (args || []).join(', ') + '): error ' + code + ' ' +
            this.api[this.calls.errorText](code));
      }
    } catch (e) {
      console.warn('SCORM ' + name + ': ' + e);
    }
    return result;
  };

  Session.prototype.get = function(element) { return String(this.call('get', [element]) || ''); };
  Session.prototype.set = function(element, value) { this.call('set', [element, String(value)]); };
  Session.prototype.commit = function() { this.call('commit', ['']); };

  Session.prototype.initialize = function() {
    var ok = this.call('initialize', ['']);
    if (String(ok) !== 'true') return false;
    this.open = true;
    // A pass the platform already holds stays, and so does its score (1.2 keeps both from
    // one launch to the next; 2004 starts a new attempt, as cmi.exit says).
    if (this.version === '1.2') {
      var status = this.get('cmi.core.lesson_status');
      this.passed = status === 'passed' || status === 'completed';
      if (!this.passed) this.set('cmi.core.lesson_status', 'incomplete');
      var raw = this.get('cmi.core.score.raw');
      if (raw !== '' && !isNaN(Number(raw))) this.best = Number(raw);
    } else {
      var completion = this.get('cmi.completion_status');
      this.passed = this.get('cmi.success_status') === 'passed' && completion === 'completed';
      if (completion !== 'completed') this.set('cmi.completion_status', 'incomplete');
    }
    this.interactions = Number(this.get('cmi.interactions._count')) || 0;
    this.commit();
    return true;
  };

  Session.prototype.score = function(value) {
    if (this.best !== null && value <= this.best) return;
    this.best = value;
    var prefix = this.version === '1.2' ? 'cmi.core.score.' : 'cmi.score.';
    this.set(prefix + 'min', 0);
    this.set(prefix + 'max', 100);
    this.set(prefix + 'raw', value);
    if (this.version === '2004') this.set('cmi.score.scaled', Math.round(value * 100) / 10000);
  };

  // 1.2 records when the answer was given, 2004 when its line was opened; the latency is the
  // time between the two.
  Session.prototype.answer = function(id, entry, value, correct) {
    var now = this.clock();
    var opened = this.opened.length ? this.opened.shift() : now;
    var n = 'cmi.interactions.' + this.interactions++ + '.';
    var typed = response(entry, value, this.version);
    this.set(n + 'id', id);
    this.set(n + 'type', 'numeric');
    if (this.version === '1.2') {
      this.set(n + 'time', time12(new Date(now)));
      if (typed !== null) this.set(n + 'student_response', typed);
      this.set(n + 'result', correct ? 'correct' : 'wrong');
      this.set(n + 'latency', timespan12(now - opened));
    } else {
      this.set(n + 'timestamp', timestamp2004(new Date(opened)));
      if (typed !== null) this.set(n + 'learner_response', typed);
      this.set(n + 'result', correct ? 'correct' : 'incorrect');
      this.set(n + 'latency', duration2004(now - opened));
    }
  };

  Session.prototype.report = function(kind, id, entry, value, correct, tasks) {
    if (!this.open) return;
    switch (kKinds[kind]) {
      case 'run':
        this.run = {tasks: tasks, passed: {}};
        this.opened = [];
        return;
      case 'entry':
        this.opened.push(this.clock());
        return;
      case 'answer':
        this.answer(id, entry, value, correct);
        break;
      case 'task':
        this.run.passed[id] = true;
        this.score(share(Object.keys(this.run.passed).length, this.run.tasks));
        break;
      case 'section':
        this.score(share(Object.keys(this.run.passed).length, this.run.tasks));
        if (!this.passed) {
          this.passed = true;
          if (this.version === '1.2') {
            this.set('cmi.core.lesson_status', 'passed');
          } else {
            this.set('cmi.completion_status', 'completed');
            this.set('cmi.success_status', 'passed');
          }
        }
        break;
      default:
        return;
    }
    this.commit();
  };

  // Once: the page is closed or left.
  Session.prototype.finish = function() {
    if (!this.open) return;
    this.open = false;
    var elapsed = this.clock() - this.started;
    if (this.version === '1.2') {
      this.set('cmi.core.session_time', timespan12(elapsed));
    } else {
      this.set('cmi.session_time', duration2004(elapsed));
      this.set('cmi.exit', 'normal');  // the course keeps nothing to resume
    }
    this.commit();
    this.call('finish', ['']);
  };

  var session = null;

  // Looks for the runtime and opens the session; on pagehide it is finished.
  function start(win, clock) {
    var found = findRuntime(win);
    if (!found) return null;
    var s = new Session(found, clock || Date.now);
    if (!s.initialize()) return null;
    win.addEventListener('pagehide', function() { s.finish(); });
    return s;
  }

  // The entry's code-page-866 bytes: only a plain decimal is ever recorded as typed, and that
  // is ASCII; other bytes need no decoding.
  function ascii(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; ++i) s += bytes[i] < 128 ? String.fromCharCode(bytes[i]) : '\ufffd';
    return s;
  }

  if (typeof window !== 'undefined' && typeof document !== 'undefined') session = start(window);

  return {
    // From library.js; never throws into the program.
    report: function(kind, id, entryBytes, value, correct, tasks) {
      if (!session) return;
      try {
        session.report(kind, id, ascii(entryBytes), value, correct, tasks);
      } catch (e) {
        console.warn('SCORM: ' + e);
      }
    },
    // For the tests.
    findRuntime: findRuntime, start: start, timespan12: timespan12, duration2004: duration2004, time12: time12,
    timestamp2004: timestamp2004, response: response, share: share,
  };
})();
