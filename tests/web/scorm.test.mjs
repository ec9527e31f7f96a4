// The packages inside a learning platform, in every engine: each package's manifest, then its
// launch page in a host page that provides a SCORM runtime (scorm-again, 1.2 and 2004), in a
// frame, behind a frame of another origin and in a popup window. For each program: the main
// path, a failure with the restart and then the end, and ESC at the start; the calls the page
// makes, their errors, and every value recorded. And the page as a guest: a click on the
// picture does not scroll the host, Tab leaves the frame.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {moodleRefuses} from './scorm-formats.mjs';
import {kPrograms} from './programs.mjs';
import {answerOf, eachScormEngine, kCalls, kVersions, packagePath, recorded, sessionTime, startPlatform, statusOf,
  unzip} from './scorm-host.mjs';
import {gaslaws, heatcap, joinKeys} from './scripts.mjs';
import {test} from './engines.mjs';

const kHere = dirname(fileURLToPath(import.meta.url));

let platform;
before(async () => { platform = await startPlatform(); });
after(async () => { await platform?.close(); });

// --- The manifests -------------------------------------------------------------------------

const kNamespaces = {
  '1.2': {cp: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    scormType: 'scormtype', schemaversion: '1.2'},
  '2004': {cp: 'http://www.imsglobal.org/xsd/imscp_v1p1', adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    scormType: 'scormType', schemaversion: '2004 4th Edition'},
};

eachScormEngine((engine) => {
test('each package: a well-formed manifest at the root naming one organization, one item, one SCO, all its files', async () => {
  const page = await engine.open(`${platform.base()}/elsewhere.html`);
  try {
    for (const program of kPrograms) {
      const entry = Object.fromEntries(readFileSync(join(kHere, '../../packaging', `${program}.desktop`), 'utf8')
          .split('\n').filter((l) => l.includes('=')).map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)]));
      for (const version of kVersions) {
        const zip = packagePath(program, version);
        const name = `${program}-scorm${version}`;
        const files = unzip('-Z1', zip).toString().trim().split('\n').sort();
        assert.deepEqual(files, ['imsmanifest.xml', `${program}.html`].sort(), `${name}: its files`);
        const xml = unzip('-p', zip, 'imsmanifest.xml').toString();
        execFileSync('xmllint', ['--noout', '-'], {input: xml});
        const ns = kNamespaces[version];
        const found = await page.evaluate((source, ns) => {
          const doc = new DOMParser().parseFromString(source, 'application/xml');
          if (doc.getElementsByTagName('parsererror').length) return {error: doc.documentElement.textContent};
          const all = (parent, local) => [...parent.getElementsByTagNameNS(ns.cp, local)];
          const child = (parent, local) => [...parent.children].filter((c) => c.namespaceURI === ns.cp && c.localName === local);
          const root = doc.documentElement;
          const metadata = child(root, 'metadata');
          const organizations = child(root, 'organizations');
          const organization = organizations.length ? child(organizations[0], 'organization') : [];
          const items = all(root, 'item');
          const resources = all(root, 'resource');
          const text = (els) => els.map((e) => e.textContent.trim());
          return {
            root: [root.namespaceURI, root.localName, Boolean(root.getAttribute('identifier'))],
            schema: metadata.length ? text(child(metadata[0], 'schema')) : [],
            schemaversion: metadata.length ? text(child(metadata[0], 'schemaversion')) : [],
            defaultOrganization: organizations.length ? organizations[0].getAttribute('default') : null,
            organizations: organization.map((o) => ({id: o.getAttribute('identifier'), title: text(child(o, 'title'))})),
            items: items.map((i) => ({id: Boolean(i.getAttribute('identifier')), ref: i.getAttribute('identifierref'),
              title: text(child(i, 'title'))})),
            resources: resources.map((r) => ({id: r.getAttribute('identifier'), type: r.getAttribute('type'),
              scorm: r.getAttributeNS(ns.adlcp, ns.scormType), href: r.getAttribute('href'),
              files: all(r, 'file').map((f) => f.getAttribute('href'))})),
            // Every file the manifest names, schema locations included.
            named: [...doc.querySelectorAll('[href]')].map((e) => e.getAttribute('href'))
                .concat(root.getAttributeNS('http://www.w3.org/2001/XMLSchema-instance', 'schemaLocation') ? ['schemaLocation'] : []),
          };
        }, xml, ns);
        assert.equal(found.error, undefined, `${name}: ${found.error}`);
        const title = entry['Name[ru]'];
        assert.deepEqual(found.root, [ns.cp, 'manifest', true], `${name}: the root`);
        assert.deepEqual(found.schema, ['ADL SCORM'], name);
        assert.deepEqual(found.schemaversion, [ns.schemaversion], name);
        assert.equal(found.organizations.length, 1, `${name}: one organization`);
        assert.equal(found.defaultOrganization, found.organizations[0].id, `${name}: the default organization`);
        assert.deepEqual(found.organizations[0].title, [title], name);
        assert.equal(found.items.length, 1, `${name}: one item`);
        assert.deepEqual(found.items[0], {id: true, ref: found.resources[0].id, title: [title]}, `${name}: the item`);
        assert.deepEqual(found.resources, [{id: found.items[0].ref, type: 'webcontent', scorm: 'sco',
          href: `${program}.html`, files: [`${program}.html`]}], `${name}: one SCO, the page`);
        for (const href of found.named) assert.ok(files.includes(href), `${name}: ${href} is named but not in the zip`);
      }
    }
  } finally {
    await page.close();
  }
});

// --- Sessions ------------------------------------------------------------------------------

// Checks what every session must be; returns what it recorded.
function checkSession(version, calls, name) {
  const names = kCalls[version];
  assert.ok(calls.length > 0, `${name}: no call`);
  assert.equal(calls[0].name, names.initialize, `${name}: the first call`);
  assert.equal(calls.at(-1).name, names.finish, `${name}: the last call`);
  assert.equal(calls.filter((c) => c.name === names.finish).length, 1, `${name}: finished once`);
  assert.equal(calls.filter((c) => c.name === names.initialize).length, 1, `${name}: initialized once`);
  const types = {};
  for (const c of calls) {
    // 2004 answers a read of a value never written (the score at the start) with 403.
    if (!(/GetValue$/.test(c.name) && c.error === '403')) {
      assert.equal(c.error, '0', `${name}: ${c.name}(${c.args.join(', ')}) gave error ${c.error}`);
    }
    if (c.name === names.set) {
      const type = /^(cmi\.interactions\.\d+\.)type$/.exec(c.args[0]);
      if (type) types[type[1]] = c.args[1];
      const refused = moodleRefuses(version, c.args[0], c.args[1], types[c.args[0].replace(/[^.]+$/, '')]);
      assert.equal(refused, null, `${name}: ${refused}`);
    }
  }
  // The status first: incomplete, or what it had become by the first commit.
  const first = calls.find((c) => c.name === names.set);
  assert.equal(first.args[0], version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status', `${name}: the status first`);
  const r = recorded(version, calls);
  assert.ok(!Object.keys(r.values).some((e) => /suspend_data/.test(e)), `${name}: no suspend data`);
  assert.ok(sessionTime(version, r.values), `${name}: the session time`);
  for (const i of r.interactions) {
    // 2004's numeric takes five digits before the point: 101325 is a fill-in there.
    assert.equal(i.type, version === '2004' && /^10132\d$/.test(i.learner_response) ? 'fill-in' : 'numeric', `${name}: ${i.id}`);
    assert.ok(i.latency && (i.time || i.timestamp), `${name}: ${i.id} has its time and latency`);
  }
  return r;
}

const kPassed = {'1.2': 'passed', '2004': 'completed passed'};
const kIncomplete = {'1.2': 'incomplete', '2004': 'incomplete unknown'};

// The answers of the key scripts, as "ID TYPED right|wrong".
const right = (id, typed) => `${id} ${typed} right`;
const wrong = (id, typed) => `${id} ${typed} wrong`;
const kGaslawsMain = [
  right('gaslaws-1-formula', '2'), right('gaslaws-1-P', '101325'), right('gaslaws-1-T', '273.16'),
  right('gaslaws-1-Vm', '0.0224'), right('gaslaws-1-n', '1'), right('gaslaws-1-m', '0.029'),
  right('gaslaws-2-1', '0.032'), right('gaslaws-2-2', '0.044'), right('gaslaws-2-3', '0.017'), right('gaslaws-2-4', '0.004'),
  right('gaslaws-3-formula', '1'), right('gaslaws-3-m', '18'), right('gaslaws-3-V', '0.1'), right('gaslaws-3-R', '259.8'),
  right('gaslaws-3-T1', '293.16'), right('gaslaws-3-T2', '343.16'),
];
const kHeatcapMain = [
  ...['3', '4', '4', '2', '4', '2'].map((t, i) => right(`heatcap-1-${i + 1}`, t)),
  right('heatcap-2-1', '0.034'), right('heatcap-2-2', '0.017'), right('heatcap-2-3', '0.032'),
  ...['5', '6', '3', '2', '1', '4'].map((t, i) => right(`heatcap-3-${i + 1}`, t)),
];
const kHeatcapPassWrong = ['1', '6', '3', '2', '1', '4'].map((t, i) => (i === 0 ? wrong : right)(`heatcap-3-${i + 1}`, t));
const kFirstlawToEnd = '<Enter> <Enter> <Enter> <Enter> <Esc>';

// Per program: the keys, the answers, the status and the scores set, and how the run ends
// ('ended' after ESC, else the page waits for a key).
const kScenarios = {
  gaslaws: {
    main: {keys: joinKeys(gaslaws.toEndScreen, '<Esc>'), answers: kGaslawsMain, passed: true, scores: ['33.33', '66.67', '100'],
      until: 'ended'},
    // The formula refused (one attempt), the restart, the end; then the page started again
    // and the same failure: the pass stays.
    failure: {keys: joinKeys(gaslaws.kThroughTheory, '1 <Enter> x', gaslaws.toEndScreen, '<Esc> <Enter>', gaslaws.kThroughTheory,
      '1 <Enter>'), answers: [wrong('gaslaws-1-formula', '1'), ...kGaslawsMain, wrong('gaslaws-1-formula', '1')], passed: true,
    scores: ['33.33', '66.67', '100'], until: 'waiting'},
    esc: {keys: '<Esc>', answers: [], passed: false, scores: [], until: 'ended'},
  },
  heatcap: {
    main: {keys: joinKeys(heatcap.toEndScreen, '<Esc>'), answers: kHeatcapMain, passed: true, scores: ['33.33', '66.67', '100'],
      until: 'ended'},
    failure: {keys: joinKeys(heatcap.toMassHeatTask, heatcap.kMassHeatOneWrong, heatcap.kMassHeatOneWrong,
      heatcap.kMassHeatOneWrong, 'x', heatcap.toEndScreen, '<Esc>'),
    answers: [...kHeatcapMain.slice(0, 9), ...kHeatcapPassWrong, ...kHeatcapPassWrong, ...kHeatcapPassWrong, ...kHeatcapMain],
    passed: true, scores: ['33.33', '66.67', '100'], until: 'ended'},
    esc: {keys: '<Esc>', answers: [], passed: false, scores: [], until: 'ended'},
  },
  firstlaw: {
    main: {keys: kFirstlawToEnd, answers: [], passed: true, scores: ['100'], until: 'ended'},
    // ESC at the last page's back prompt goes back to the start.
    failure: {keys: joinKeys('<Enter> <Enter> <Enter> <Esc>', kFirstlawToEnd), answers: [], passed: true, scores: ['100'],
      until: 'ended'},
    esc: {keys: '<Esc>', answers: [], passed: false, scores: [], until: 'ended'},
  },
};

// Errors and warnings the course's window saw (its console's warnings included).
function watchCourse() {
  window.courseErrors = [];
  addEventListener('error', (e) => window.courseErrors.push(String(e.message)));
  const warn = console.warn.bind(console);
  console.warn = (...args) => {
    window.courseErrors.push(args.join(' '));
    warn(...args);
  };
}

// Types the keys, waits until the platform has every answer and the page the state it ends
// in, then leaves the page; the platform's calls.
async function runSession(host, course, version, scenario, leave) {
  await course.focusCourse();
  await course.course(watchCourse);
  await course.press(scenario.keys);
  await host.until('every answer', (n) => window.platformCalls.filter((c) => /interactions\.\d+\.id$/.test(c.args[0] ?? '')).length >= n,
      [scenario.answers.length]);
  await course.untilCourse(`the state ${scenario.until}`, (until) => document.getElementById('screen').dataset.state === until,
      [scenario.until]);
  const errors = await course.course(() => window.courseErrors);
  await leave();
  await host.until('the finish', (f) => window.platformCalls.some((c) => c.name === f), [kCalls[version].finish]);
  return {calls: await host.calls(), errors};
}

function checkScenario(version, calls, scenario, name) {
  const r = checkSession(version, calls, name);
  assert.deepEqual(r.interactions.map((i) => answerOf(version, i)), scenario.answers, `${name}: the answers`);
  assert.equal(statusOf(version, r.values), (scenario.passed ? kPassed : kIncomplete)[version], `${name}: the status`);
  // Values noted before one commit go as the last of them: the scores set only rise, to the best.
  assert.equal(r.scores.at(-1), scenario.scores.at(-1), `${name}: the score`);
  assert.ok(r.scores.every((x, i) => i === 0 || Number(x) > Number(r.scores[i - 1])), `${name}: the scores set ${r.scores}`);
  assert.ok(r.scores.every((x) => scenario.scores.includes(x)), `${name}: the scores set ${r.scores}`);
  if (scenario.scores.length) {
    const score = version === '1.2' ? 'cmi.core.score.' : 'cmi.score.';
    assert.deepEqual([r.values[`${score}min`], r.values[`${score}max`]], ['0', '100'], `${name}: the score's range`);
    if (version === '2004') assert.equal(Number(r.values['cmi.score.scaled']), Number(scenario.scores.at(-1)) / 100, name);
  }
}

// Leaving the course as a student does: the host's frame goes elsewhere.
const leaveFrame = (tab) => () => tab.evaluate(() => { document.getElementById('course').src = 'about:blank'; });

for (const program of kPrograms) {
  for (const version of kVersions) {
    test(`${program} in a SCORM ${version} platform's frame: the main path, a failure and the restart, ESC at the start`, async () => {
      for (const [kind, scenario] of Object.entries(kScenarios[program])) {
        const name = `${program} ${version} ${kind}`;
        const tab = await engine.open(platform.hostUrl(version, platform.launchUrl(program, version)));
        try {
          const {calls, errors} = await runSession(tab, tab, version, scenario, leaveFrame(tab));
          checkScenario(version, calls, scenario, name);
          assert.deepEqual(errors, [], `${name}: errors and warnings`);
        } finally {
          await tab.close();
        }
      }
    });
  }
}

test('behind a frame of another origin the page still finds the platform', async () => {
  const version = '2004';
  // The relay is served as "localhost", the platform and the course as 127.0.0.1.
  const relay = `${platform.base('localhost')}/relay.html?launch=${encodeURIComponent(platform.launchUrl('firstlaw', version))}`;
  const tab = await engine.open(platform.hostUrl(version, relay));
  try {
    const scenario = kScenarios.firstlaw.main;
    const {calls, errors} = await runSession(tab, tab, version, scenario, leaveFrame(tab));
    checkScenario(version, calls, scenario, 'firstlaw behind another origin');
    assert.deepEqual(errors, []);
  } finally {
    await tab.close();
  }
});

// MiniBrowser under WebKitWebDriver opens no window for a script's window.open.
test('in a popup window the page finds the platform through its opener', {skip: engine.name === 'webkit' &&
    'MiniBrowser under WebKitWebDriver opens no window for a script\'s window.open'}, async () => {
  for (const version of kVersions) {
    const host = await engine.open(platform.hostUrl(version, ''));
    try {
      const popup = await host.popup(platform.launchUrl('heatcap', version));
      const scenario = kScenarios.heatcap.main;
      const {calls, errors} = await runSession(host, popup, version, scenario, () => popup.close());
      checkScenario(version, calls, scenario, `heatcap ${version} in a popup`);
      assert.deepEqual(errors, []);
    } finally {
      await host.close();
    }
  }
});

test('without a platform the page in a frame calls nothing and behaves as alone', async () => {
  const tab = await engine.open(`${platform.base()}/relay.html?launch=${encodeURIComponent(platform.launchUrl('firstlaw', '1.2'))}`);
  try {
    await tab.focusCourse();
    await tab.course(watchCourse);
    await tab.press(kFirstlawToEnd);
    await tab.untilCourse('the end', () => document.getElementById('screen').dataset.state === 'ended');
    assert.deepEqual(await tab.course(() => window.courseErrors), []);
    assert.equal(await tab.course(() => document.getElementById('status').textContent), 'Программа завершена. ENTER — начать сначала.');
  } finally {
    await tab.close();
  }
});
});

// --- The page as a guest -------------------------------------------------------------------

// The course's frame has shown its first frame and taken the keyboard (looked at through the
// driver's own frame access: a frame of another origin may be replaced as it loads). The
// first frame comes before the keyboard's script, and a click before that script is the
// browser's alone.
async function waitForCourse(tab) {
  for (let i = 0; i < 600; ++i) {
    try {
      if (await tab.inFrame(() => document.getElementById('screen')?.dataset.frames > 0 &&
          typeof CourseInput === 'object')) return;
    } catch {
      // no frame yet, or between two documents
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('the course never showed its first frame with its keyboard');
}

// Clicks the picture where it shows in the viewport (the page's own focus goes to its text
// field) without moving the host page.
async function clickPicture(tab) {
  const frame = await tab.evaluate(() => {
    const r = document.getElementById('course').getBoundingClientRect();
    return {x: r.x, y: r.y, view: innerHeight};
  });
  const box = await tab.inFrame(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const top = frame.y + box.y;
  const y = Math.min(top + box.height - 10, frame.view - 10);
  await tab.click(frame.x + box.x + box.width / 2, Math.max(top + 10, y));
}

eachScormEngine((engine) => {
test('a click on the picture gives the page its focus without scrolling the host page', async () => {
  const tab = await engine.open(platform.hostUrl('1.2', platform.launchUrl('gaslaws', '1.2')));
  try {
    await waitForCourse(tab);
    // The student has scrolled down to the prompt row: the frame's top is above the view.
    const top = await tab.evaluate(() => {
      const frameTop = document.getElementById('course').getBoundingClientRect().top + scrollY;
      scrollTo(0, frameTop + 300);
      return scrollY;
    });
    await clickPicture(tab);
    assert.equal(await tab.inFrame(() => document.activeElement?.id), 'typing');
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(await tab.evaluate(() => scrollY), top, 'the host page scrolled');
  } finally {
    await tab.close();
  }
});

test('in a frame that does not allow full screen, its keys do nothing harmful', async () => {
  // A frame of another origin may go full screen only if its host allows it.
  const tab = await engine.open(platform.hostUrl('1.2', platform.launchUrl('firstlaw', '1.2'), {}, 'localhost'));
  try {
    await waitForCourse(tab);
    await tab.evaluate(() => document.getElementById('course').scrollIntoView());
    // The keys below go where the focus is: the click must have given it to the frame (a click
    // into a frame of another origin just after it loaded does not always, in Chromium and WebKit).
    for (let i = 0; i < 20; ++i) {
      await clickPicture(tab);
      if (await tab.inFrame(() => document.hasFocus() && document.activeElement?.id === 'typing')) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    await tab.inFrame(() => {
      window.fullScreenAsked = 0;
      Element.prototype.requestFullscreen = function() {
        window.fullScreenAsked += 1;
        return Promise.reject(new TypeError('not allowed'));
      };
    });
    const {keys} = tab;
    await tab.inFrameContext(async () => {
      await keys.press({key: 'F11', code: 'F11', keyCode: 122});
      await keys.press({key: 'Enter', code: 'Enter', keyCode: 13, text: '\r', modifiers: 1});  // Alt+Enter
      await keys.pressToken('<Enter>');
    });
    for (let i = 0; i < 200 && !(await tab.inFrame(() => Number(document.getElementById('screen').dataset.frames) >= 2)); ++i) {
      await new Promise((r) => setTimeout(r, 50));
    }
    assert.ok(await tab.inFrame(() => Number(document.getElementById('screen').dataset.frames) >= 2), 'ENTER went on');
    assert.equal(await tab.inFrame(() => document.fullscreenEnabled), false);
    assert.equal(await tab.inFrame(() => window.fullScreenAsked), 0, 'full screen asked for where it is not allowed');
    assert.equal(await tab.evaluate(() => document.fullscreenElement), null);
  } finally {
    await tab.close();
  }
});

test('Tab and Shift+Tab leave the frame', async () => {
  const tab = await engine.open(platform.hostUrl('1.2', platform.launchUrl('gaslaws', '1.2')));
  try {
    await waitForCourse(tab);
    await tab.evaluate(() => document.getElementById('course').scrollIntoView());
    await clickPicture(tab);
    await tab.keys.press({key: 'Tab', code: 'Tab', keyCode: 9});
    assert.equal(await tab.evaluate(() => document.activeElement?.id), 'after', 'Tab');
    await clickPicture(tab);
    await tab.keys.press({key: 'Tab', code: 'Tab', keyCode: 9, modifiers: 8});  // Shift+Tab
    assert.equal(await tab.evaluate(() => document.activeElement?.id), 'before', 'Shift+Tab');
  } finally {
    await tab.close();
  }
});
});
