// A session through the page's life, on a platform that behaves as real ones do (the stand-in
// of scorm-host.mjs): Back and forward through the back/forward cache in the middle of a task,
// a closed tab, a closed popup, a relaunch with the data of the first launch, keys typed
// during a slow commit, both runtimes offered, a teacher's preview, a refused session. What
// counts is what the server holds from the last Commit that reached it: what the platform
// has when the page is gone.
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import {gaslaws, joinKeys} from './scripts.mjs';
import {answerOf, eachScormEngine, kCalls, kVersions, recorded, sessionTime, startPlatform, statusOf} from './scorm-host.mjs';
import {test} from './engines.mjs';

let platform;
before(async () => { platform = await startPlatform(); });
after(async () => { await platform?.close(); });

let sessions = 0;
const newSession = () => `s${++sessions}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const right = (id, typed) => `${id} ${typed} right`;
const kTask1 = [right('gaslaws-1-formula', '2'), right('gaslaws-1-P', '101325'), right('gaslaws-1-T', '273.16'),
  right('gaslaws-1-Vm', '0.0224'), right('gaslaws-1-n', '1'), right('gaslaws-1-m', '0.029')];
const kTask2 = [right('gaslaws-2-1', '0.032'), right('gaslaws-2-2', '0.044'), right('gaslaws-2-3', '0.017'),
  right('gaslaws-2-4', '0.004')];
const kIncomplete = {'1.2': 'incomplete', '2004': 'incomplete unknown'};
const kPassed = {'1.2': 'passed', '2004': 'completed passed'};

// The host page with gaslaws' package of `version` in its frame, the keyboard in the course.
async function openGaslaws(engine, version, options) {
  const tab = await engine.open(platform.hostUrl(version, platform.launchUrl('gaslaws', version), options));
  await tab.focusCourse();
  return tab;
}

// Waits until the server holds a Commit whose calls pass check(recorded values).
async function untilCommitted(what, session, version, check, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const r = recorded(version, platform.record(session));
    if (check(r)) return r;
    if (Date.now() > end) throw new Error(`waited for ${what}: ${JSON.stringify(r.values)}`);
    await sleep(50);
  }
}

const answers = (version, r) => r.interactions.map((i) => answerOf(version, i));
const scoreOf = (version, r) => r.values[version === '1.2' ? 'cmi.core.score.raw' : 'cmi.score.raw'];
const hasAnswers = (n) => (r) => r.interactions.length >= n;
const noticeOf = (tab) => tab.course(() => document.querySelector('#status .notice')?.textContent ?? null);

eachScormEngine((engine) => {
  // Firefox discards a key pressed while a synchronous request runs in the page's windows (the
  // probe test below holds that against each engine), so there no key can be typed into a
  // blocking call and kept. The page starts no call while keys come; the student's pause
  // before the next key is what it cannot make for them.
  const firefoxDrops = engine.name === 'firefox' &&
    'Firefox discards keys pressed while the platform\'s synchronous request runs (see the probe test)';
  for (const finishOnHide of [false, true]) {
    const how = finishOnHide ? 'a platform that finishes on its own pagehide' : 'a platform that keeps the session';
    // Firefox under puppeteer's BiDi, once the host's own pagehide has made its synchronous
    // request, never comes back: the server sees no new load, the host hears no pageshow, and
    // the driver's scripts still run in the departed document (with a host that keeps the
    // session the same round trip restores the page). WebKitWebDriver fails a key action now
    // and then on a page its MiniBrowser restored from the back/forward cache; its driver
    // answers that (webkit.mjs).
    const skip = engine.name === 'firefox' && finishOnHide &&
      'Firefox under BiDi does not come back to a host whose pagehide made a synchronous request';
    test(`Back and forward in the middle of a task, ${how}: every answer judged before is on the platform`, {skip}, async (t) => {
      for (const version of kVersions) {
        const session = newSession();
        const tab = await openGaslaws(engine, version, {session, ...(finishOnHide ? {finishOnHide: 1} : {})});
        try {
          await tab.press(joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, '101325 <Enter> 273.16 <Enter>'));
          await untilCommitted('the formula', session, version, hasAnswers(1));
          const persisted = await tab.awayAndBack(`${platform.base()}/elsewhere.html`);
          if (!persisted) {
            t.skip(`${engine.name} did not keep the page in its back/forward cache`);
            return;
          }
          // The answer judged before the page was hidden reached the platform while it was alive.
          assert.deepEqual(answers(version, recorded(version, platform.record(session))), kTask1.slice(0, 1), version);
          await tab.focusCourse();
          await tab.press(joinKeys('0.0224 <Enter> 1 <Enter> 0.029 <Enter>', gaslaws.kNext, gaslaws.kRightMolarMasses));
          if (finishOnHide) {
            // The platform ended the session: the course goes on, and says that it is not recorded.
            // A yes or no, not the element: WebDriver cannot hand back an element of another frame.
            await tab.untilCourse('the notice', () => document.querySelector('#status .notice') !== null);
            await sleep(500);
            assert.match(await noticeOf(tab), /^Результаты не записываются: система обучения отказала \(ошибка \d+\)\. $/,
                version);
            const r = recorded(version, platform.record(session));
            assert.deepEqual(answers(version, r), kTask1.slice(0, 1), version);
            assert.ok(sessionTime(version, r.values), `${version}: the session time`);
          } else {
            const r = await untilCommitted('both tasks', session, version, (x) => scoreOf(version, x) === '66.67' &&
                x.interactions.length === kTask1.length + kTask2.length);
            assert.deepEqual(answers(version, r), [...kTask1, ...kTask2], version);
            assert.equal(statusOf(version, r.values), kIncomplete[version], version);
            assert.equal(await noticeOf(tab), null, version);
          }
        } finally {
          await tab.close();
        }
      }
    });
  }

  test('a closed tab and a closed popup: the platform has every answer, the score and the time up to the last commit', async () => {
    for (const version of kVersions) {
      // MiniBrowser under WebKitWebDriver opens no window for a script's window.open.
      for (const where of engine.name === 'webkit' ? ['tab'] : ['tab', 'popup']) {
        const session = newSession();
        let host = null;
        let tab;
        if (where === 'tab') {
          tab = await openGaslaws(engine, version, {session});
        } else {
          host = await engine.open(platform.hostUrl(version, '', {session}));
          tab = await host.popup(platform.launchUrl('gaslaws', version));
          await tab.focusCourse();
        }
        try {
          await tab.press(joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kRightSet));
          await untilCommitted('the first task', session, version, (r) => scoreOf(version, r) === '33.33');
          // Time passes on the confirmation page; the session time of the last commit counts it
          // wherever the commit at the page's end is lost.
          await sleep(1200);
          await tab.press('<Enter> 0.032 <Enter>');
          await untilCommitted('one more answer', session, version, hasAnswers(kTask1.length + 1));
        } finally {
          await tab.close();
        }
        await sleep(300);
        const name = `${version} ${where}`;
        const calls = platform.record(session);
        const r = recorded(version, calls);
        assert.deepEqual(answers(version, r), [...kTask1, kTask2[0]], name);
        assert.equal(scoreOf(version, r), '33.33', name);
        assert.equal(statusOf(version, r.values), kIncomplete[version], name);
        const time = sessionTime(version, r.values);
        const seconds = version === '1.2' ? Number(time.split(':').at(-1)) + 60 * Number(time.split(':')[1])
          : Number(/(\d+(?:\.\d+)?)S$/.exec(time)[1]) + 60 * Number(/(\d+)M/.exec(time)[1]);
        assert.ok(seconds >= 1.2, `${name}: session time ${time}`);
        await host?.close();
      }
    }
  });

  test('a relaunch with the first launch\'s data: the best score and the status stay, the answers add up', async () => {
    for (const version of kVersions) {
      const first = newSession();
      let tab = await openGaslaws(engine, version, {session: first});
      try {
        await tab.press(gaslaws.toEndScreen);
        await untilCommitted('the pass', first, version, (r) => statusOf(version, r.values) === kPassed[version]);
      } finally {
        await tab.close();
      }
      const second = newSession();
      tab = await openGaslaws(engine, version, {session: second, held: first});
      try {
        await tab.press(joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kRightSet));
        await untilCommitted('the first task again', second, version, (r) => r.interactions.length >= kTask1.length);
        await tab.press('<Enter>');
      } finally {
        await tab.close();
      }
      const calls = platform.record(second);
      const r = recorded(version, calls);
      assert.deepEqual(answers(version, r), kTask1, version);
      // Nothing lower is written over what the platform held.
      assert.deepEqual(r.scores, [], `${version}: scores written`);
      assert.equal(r.values[version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status'], undefined, version);
      assert.ok(sessionTime(version, r.values), version);
    }
  });

  test('keys typed during a slow commit are taken in order; an empty entry is recorded empty, not as 0', {skip: firefoxDrops}, async () => {
    for (const [block, ms] of [['commit', 1500], ['all', 100]]) {
      for (const version of kVersions) {
        const name = `${version}, ${block} blocks ${ms} ms`;
        const session = newSession();
        const tab = await openGaslaws(engine, version, {session, block, ms});
        try {
          await tab.press(joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kRightSet));
          // ENTER twice while the platform holds the page: the confirmation, then an empty entry.
          for (let i = 0; i < 200 && !platform.blocked(); ++i) await sleep(10);
          await tab.keys.pressTokens(['<Enter>', '<Enter>']);
          await tab.press('0.032 <Enter> 0.044 <Enter> 0.017 <Enter> 0.004 <Enter>');
          const r = await untilCommitted('the second task', session, version, (x) => scoreOf(version, x) === '66.67', 60000);
          assert.deepEqual(answers(version, r), [...kTask1, 'gaslaws-2-1  wrong', ...kTask2], name);
          const types = r.interactions.map((i) => i.type);
          assert.equal(types[kTask1.length], 'fill-in', `${name}: the empty entry`);
        } finally {
          await tab.close();
        }
      }
    }
  });

  test('a platform that offers both runtimes: each package talks to its own only', async () => {
    for (const version of kVersions) {
      const session = newSession();
      const tab = await engine.open(platform.hostUrl(version, platform.launchUrl('firstlaw', version), {session, both: 1}));
      try {
        await tab.focusCourse();
        await tab.press('<Enter> <Enter> <Enter> <Enter>');
        await tab.until('the pass committed', () => {
          const calls = window.platformCalls;
          const pass = calls.findIndex((c) => /passed/.test(c.args[1] ?? ''));
          return pass >= 0 && calls.findLastIndex((c) => /Commit$/.test(c.name)) > pass;
        });
        const calls = await tab.calls();
        assert.deepEqual([...new Set(calls.map((c) => c.runtime))], [version], version);
        assert.equal(calls[0].name, kCalls[version].initialize, version);
      } finally {
        await tab.close();
      }
    }
  });

  test('a teacher\'s preview (browse, review) writes no score and no pass; 1.2 browse says "browsed"', async () => {
    for (const version of kVersions) {
      for (const mode of ['browse', 'review']) {
        const name = `${version} ${mode}`;
        const session = newSession();
        const tab = await openGaslaws(engine, version, {session, mode});
        let calls;
        try {
          await tab.press(joinKeys(gaslaws.toEndScreen, '<Esc>'));
          await tab.untilCourse('the end', () => document.getElementById('screen').dataset.state === 'ended');
          // The student leaves: whatever the page still has noted goes with the finish.
          await tab.evaluate(() => { document.getElementById('course').src = 'about:blank'; });
          await tab.until('the finish', (f) => window.platformCalls.some((c) => c.name === f), [kCalls[version].finish]);
          calls = await tab.calls();
        } finally {
          await tab.close();
        }
        const r = recorded(version, calls);
        assert.deepEqual(r.scores, [], name);
        assert.deepEqual(r.interactions, [], name);
        const statuses = Object.keys(r.values).filter((e) => /status/.test(e)).map((e) => `${e} ${r.values[e]}`);
        assert.deepEqual(statuses, version === '1.2' && mode === 'browse' ? ['cmi.core.lesson_status browsed'] : [], name);
      }
    }
  });

  test('a refused session: the notice in the status line, once, and the course goes on to its end', async () => {
    for (const version of kVersions) {
      const tab = await engine.open(platform.hostUrl(version, platform.launchUrl('firstlaw', version), {refuse: 1}));
      try {
        await tab.focusCourse();
        const code = version === '1.2' ? '101' : '103';
        const notice = `Результаты не записываются: система обучения отказала (ошибка ${code}). `;
        // The platform is looked for once the program runs, after the page's first frame.
        await tab.untilCourse('the notice', () => document.getElementById('status').textContent !== '');
        assert.equal(await tab.course(() => document.getElementById('status').textContent), notice, version);
        assert.equal(await tab.course(() => document.getElementById('status').getAttribute('role')), 'status');
        await tab.press('<Enter> <Enter> <Enter> <Enter> <Esc>');
        await tab.untilCourse('the end', () => document.getElementById('screen').dataset.state === 'ended');
        assert.equal(await tab.course(() => document.getElementById('status').textContent),
            `${notice}Программа завершена. ENTER — начать сначала.`, version);
        // The course made no call after the refusal.
        const calls = await tab.calls();
        assert.deepEqual(calls.map((c) => c.name), [kCalls[version].initialize], version);
      } finally {
        await tab.close();
      }
    }
  });

  // The engine's own part in the slow-commit test: keys pressed while the host page's
  // synchronous request (a Commit's) waits on the server, and while a busy loop of the same
  // length runs. Last: in WebKit its driver's key actions fail after it in the same session.
  test('keys pressed during a blocking call: kept by Chromium and WebKit; Firefox drops them in a synchronous request', async () => {
    const tab = await engine.open(platform.hostUrl('1.2', platform.launchUrl('firstlaw', '1.2')));
    try {
      await tab.focusCourse();
      await tab.course(() => addEventListener('keydown', (e) => window.probeKeys.push(e.key), true));
      const kept = {};
      for (const how of ['request', 'loop']) {
        await tab.course(() => { window.probeKeys = []; });
        const waiting = platform.waited();
        await tab.evaluate((h) => {
          setTimeout(() => {
            if (h === 'request') {
              const xhr = new XMLHttpRequest();
              xhr.open('GET', '/wait?ms=1500', false);
              xhr.send();
            } else {
              for (const end = Date.now() + 1500; Date.now() < end;);
            }
          }, 100);
        }, how);
        if (how === 'request') {
          for (let i = 0; i < 100 && platform.waited() === waiting; ++i) await sleep(10);
        } else {
          await sleep(300);
        }
        await tab.keys.pressTokens(['a', 'b', 'c']);
        await sleep(2000);
        kept[how] = (await tab.course(() => window.probeKeys)).join('');
      }
      assert.deepEqual(kept, engine.name === 'firefox' ? {request: '', loop: 'abc'} : {request: 'abc', loop: 'abc'});
    } finally {
      await tab.close();
    }
  });
});
