// The packages inside a learning platform: each package's manifest, then its launch page in a
// host page that provides a SCORM runtime (scorm-again, 1.2 and 2004), in a frame, behind a
// frame of another origin and in a popup window. For each program: the main path, a failure
// with the restart and then the end, and ESC at the start; the calls the page makes, their
// errors, and every value recorded. And the page as a guest: a click on the picture does not
// scroll the host, Tab leaves the frame.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {launch} from './browser.mjs';
import {CoursePage, siteDir} from './page.mjs';
import {moodleRefuses} from './scorm-formats.mjs';
import {gaslaws, heatcap, joinKeys} from './scripts.mjs';

const kHere = dirname(fileURLToPath(import.meta.url));
// The package exports no path to its browser build; it is in its dist folder.
const kScormAgain = join(kHere, 'node_modules', 'scorm-again', 'dist', 'scorm-again.js');
const kPrograms = ['gaslaws', 'heatcap', 'firstlaw'];
const kVersions = ['1.2', '2004'];
const kPackage = (program, version) => join(siteDir(), `${program}-scorm${version.replace('.', '')}.zip`);
const kCalls = {
  '1.2': {initialize: 'LMSInitialize', finish: 'LMSFinish', set: 'LMSSetValue'},
  '2004': {initialize: 'Initialize', finish: 'Terminate', set: 'SetValue'},
};

function unzip(...args) {
  return execFileSync('unzip', args, {maxBuffer: 64 << 20});
}

// Serves the host pages, scorm-again and the files of each package as the zip holds them, on
// 127.0.0.1; "localhost" on the same port is another origin.
let server;
let port;
function serve(req, res) {
  const url = new URL(req.url, 'http://127.0.0.1');
  if (url.pathname === '/favicon.ico') {
    res.writeHead(204);
    res.end();
    return;
  }
  let body = null;
  let type = 'text/html; charset=utf-8';
  const pkg = /^\/pkg\/(\w+)-(1\.2|2004)\/([\w.]+)$/.exec(url.pathname);
  if (url.pathname === '/platform.html' || url.pathname === '/relay.html') {
    body = readFileSync(join(kHere, 'fixtures', url.pathname.slice(1)));
  } else if (url.pathname === '/scorm-again.js') {
    body = readFileSync(kScormAgain);
    type = 'text/javascript';
  } else if (pkg && kPrograms.includes(pkg[1])) {
    try {
      body = unzip('-p', kPackage(pkg[1], pkg[2]), pkg[3]);
    } catch {
      body = null;
    }
    if (pkg[3].endsWith('.xml')) type = 'application/xml';
  }
  if (body === null || body.length === 0) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, {'content-type': type, 'cache-control': 'no-store'});
  res.end(body);
}

let browser;
before(async () => {
  server = createServer(serve);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  port = server.address().port;
  browser = await launch();
});
after(async () => {
  await browser.close();
  await new Promise((resolve) => server.close(resolve));
});

const launchUrl = (program, version, host = '127.0.0.1') => `http://${host}:${port}/pkg/${program}-${version}/${program}.html`;
const hostUrl = (version, launchPage, host = '127.0.0.1') =>
  `http://${host}:${port}/platform.html?version=${version}&launch=${encodeURIComponent(launchPage)}`;

// --- The manifests -------------------------------------------------------------------------

const kNamespaces = {
  '1.2': {cp: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    scormType: 'scormtype', schemaversion: '1.2'},
  '2004': {cp: 'http://www.imsglobal.org/xsd/imscp_v1p1', adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    scormType: 'scormType', schemaversion: '2004 4th Edition'},
};

test('each package: a well-formed manifest at the root naming one organization, one item, one SCO, all its files', async () => {
  const page = await browser.newPage();
  try {
    for (const program of kPrograms) {
      const entry = Object.fromEntries(readFileSync(join(kHere, '../../packaging', `${program}.desktop`), 'utf8')
          .split('\n').filter((l) => l.includes('=')).map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)]));
      for (const version of kVersions) {
        const zip = kPackage(program, version);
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

// What the runtime recorded: the last value of each element, the interactions in order, the
// scores in the order they were set.
function recorded(version, calls) {
  const values = {};
  const interactions = [];
  const scores = [];
  for (const c of calls.filter((x) => x.name === kCalls[version].set)) {
    const [element, value] = c.args;
    values[element] = value;
    const m = /^cmi\.interactions\.(\d+)\.(\w+)$/.exec(element);
    if (m) (interactions[Number(m[1])] ??= {})[m[2]] = value;
    if (/score\.raw$/.test(element)) scores.push(value);
  }
  return {values, interactions, scores};
}

// The interaction of an answer, as the test writes it: "ID RESPONSE right|wrong" (RESPONSE "-"
// where the platform could not take the entry).
function answerOf(version, i) {
  const response = version === '1.2' ? i.student_response : i.learner_response;
  const right = version === '1.2' ? {correct: 'right', wrong: 'wrong'} : {correct: 'right', incorrect: 'wrong'};
  return `${i.id} ${response ?? '-'} ${right[i.result] ?? i.result}`;
}

// Checks what every session must be; returns what it recorded.
function checkSession(version, calls, name) {
  const names = kCalls[version];
  assert.ok(calls.length > 0, `${name}: no call`);
  assert.equal(calls[0].name, names.initialize, `${name}: the first call`);
  assert.equal(calls.at(-1).name, names.finish, `${name}: the last call`);
  assert.equal(calls.filter((c) => c.name === names.finish).length, 1, `${name}: finished once`);
  assert.equal(calls.filter((c) => c.name === names.initialize).length, 1, `${name}: initialized once`);
  for (const c of calls) {
    assert.equal(c.error, '0', `${name}: ${c.name}(${c.args.join(', ')}) gave error ${c.error}`);
    if (c.name === names.set) {
      const refused = moodleRefuses(version, c.args[0], c.args[1]);
      assert.equal(refused, null, `${name}: ${refused}`);
    }
  }
  const first = calls.find((c) => c.name === names.set);
  assert.deepEqual(first.args, version === '1.2' ? ['cmi.core.lesson_status', 'incomplete'] : ['cmi.completion_status', 'incomplete'],
      `${name}: incomplete from the start`);
  const r = recorded(version, calls);
  assert.ok(!Object.keys(r.values).some((e) => /suspend_data/.test(e)), `${name}: no suspend data`);
  assert.ok(r.values[version === '1.2' ? 'cmi.core.session_time' : 'cmi.session_time'], `${name}: the session time`);
  for (const i of r.interactions) {
    assert.equal(i.type, 'numeric', `${name}: ${i.id}`);
    assert.ok(i.latency && (i.time || i.timestamp), `${name}: ${i.id} has its time and latency`);
  }
  return r;
}

function status(version, values) {
  return version === '1.2' ? values['cmi.core.lesson_status']
    : `${values['cmi.completion_status']} ${values['cmi.success_status'] ?? 'unknown'}`;
}
const kPassed = {'1.2': 'passed', '2004': 'completed passed'};
const kIncomplete = {'1.2': 'incomplete', '2004': 'incomplete unknown'};

// The answers of the key scripts, as "ID TYPED right|wrong"; 2004 takes five digits before the
// point, so 101325 is left out there.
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

// The course's frame of a page (or the page itself, in a popup).
function courseFrame(page) {
  return page.frames().find((f) => /\/pkg\//.test(f.url()));
}

async function waitForCourse(page) {
  await page.waitForFunction(() => true);
  for (let i = 0; i < 200 && !courseFrame(page); ++i) await new Promise((r) => setTimeout(r, 25));
  const frame = courseFrame(page);
  await frame.waitForFunction(() => document.getElementById('screen')?.dataset.frames > 0, {polling: 50});
  return frame;
}

// Clicks the picture where it shows in the viewport (the page's own focus goes to its text
// field) without moving the host page.
async function clickPicture(page, frame) {
  const canvas = await frame.$('#screen');
  const box = await canvas.boundingBox();
  const view = page.viewport();
  const y = Math.min(box.y + box.height - 10, view.height - 10);
  await page.mouse.click(box.x + box.width / 2, Math.max(box.y + 10, y));
}

// Types the keys, waits until the platform has every answer and the page the state it ends
// in, then leaves the page.
async function runSession(page, frame, platform, scenario, {leave}) {
  const keys = new CoursePage(page, await page.createCDPSession(), []);
  for (const token of scenario.keys.split(/\s+/).filter(Boolean)) await keys.pressToken(token);
  await platform.waitForFunction((n) => window.platformCalls.filter((c) => /interactions\.\d+\.id$/.test(c.args[0] ?? '')).length >= n,
      {polling: 50, timeout: 30000}, scenario.answers.length);
  await frame.waitForFunction((until) => document.getElementById('screen').dataset.state === until,
      {polling: 50, timeout: 30000}, scenario.until);
  await leave();
}

async function platformCalls(page, version) {
  const finish = kCalls[version].finish;
  await page.waitForFunction((f) => window.platformCalls.some((c) => c.name === f), {polling: 50, timeout: 10000}, finish);
  return page.evaluate(() => window.platformCalls);
}

function checkScenario(version, calls, scenario, name) {
  const r = checkSession(version, calls, name);
  assert.deepEqual(r.interactions.map((i) => answerOf(version, i)),
      scenario.answers.map((a) => (version === '2004' ? a.replace(/ 101325 /, ' - ') : a)), `${name}: the answers`);
  assert.equal(status(version, r.values), (scenario.passed ? kPassed : kIncomplete)[version], `${name}: the status`);
  assert.deepEqual(r.scores, scenario.scores, `${name}: the scores set`);
  if (scenario.scores.length) {
    const score = version === '1.2' ? 'cmi.core.score.' : 'cmi.score.';
    assert.deepEqual([r.values[`${score}min`], r.values[`${score}max`]], ['0', '100'], `${name}: the score's range`);
    if (version === '2004') assert.equal(Number(r.values['cmi.score.scaled']), Number(scenario.scores.at(-1)) / 100, name);
  }
}

async function hostPage(version, launchPage, host) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') errors.push(m.text()); });
  await page.setViewport({width: 1024, height: 800});
  await page.goto(hostUrl(version, launchPage, host));
  return {page, errors};
}

// The host page with the course in its frame, scrolled into view and clicked as a student
// would; body({page, frame, errors}) runs, then the page is closed whatever happened.
async function inCourse(version, launchPage, host, body) {
  const {page, errors} = await hostPage(version, launchPage, host);
  try {
    const frame = await waitForCourse(page);
    await page.evaluate(() => document.getElementById('course').scrollIntoView());
    await clickPicture(page, frame);
    await body({page, frame, errors});
  } finally {
    await page.close();
  }
}

// Leaving the course as a student does: the host's frame goes elsewhere.
const leaveFrame = (page) => () => page.evaluate(() => { document.getElementById('course').src = 'about:blank'; });

for (const program of kPrograms) {
  for (const version of kVersions) {
    test(`${program} in a SCORM ${version} platform's frame: the main path, a failure and the restart, ESC at the start`, async () => {
      for (const [kind, scenario] of Object.entries(kScenarios[program])) {
        const name = `${program} ${version} ${kind}`;
        await inCourse(version, launchUrl(program, version), undefined, async ({page, frame, errors}) => {
          await runSession(page, frame, page, scenario, {leave: leaveFrame(page)});
          checkScenario(version, await platformCalls(page, version), scenario, name);
          assert.deepEqual(errors, [], `${name}: errors and warnings`);
        });
      }
    });
  }
}

test('behind a frame of another origin the page still finds the platform', async () => {
  const version = '2004';
  // The relay is served as "localhost", the platform and the course as 127.0.0.1.
  const relay = `http://localhost:${port}/relay.html?launch=${encodeURIComponent(launchUrl('firstlaw', version))}`;
  await inCourse(version, relay, undefined, async ({page, frame, errors}) => {
    assert.equal(frame.parentFrame().url().startsWith('http://localhost:'), true);
    const scenario = kScenarios.firstlaw.main;
    await runSession(page, frame, page, scenario, {leave: leaveFrame(page)});
    checkScenario(version, await platformCalls(page, version), scenario, 'firstlaw behind another origin');
    assert.deepEqual(errors, []);
  });
});

test('in a popup window the page finds the platform through its opener', async () => {
  for (const version of kVersions) {
    const {page, errors} = await hostPage(version, '');
    try {
      const popupTarget = new Promise((resolve) => browser.once('targetcreated', resolve));
      await page.evaluate((url) => { window.open(url, 'course', 'width=900,height=700'); }, launchUrl('heatcap', version));
      const popup = await (await popupTarget).page();
      popup.on('pageerror', (e) => errors.push(e.message));
      await popup.setViewport({width: 1024, height: 800});
      await popup.waitForFunction(() => document.getElementById('screen')?.dataset.frames > 0, {polling: 50});
      const scenario = kScenarios.heatcap.main;
      await runSession(popup, popup.mainFrame(), page, scenario, {leave: () => popup.goto('about:blank')});
      checkScenario(version, await platformCalls(page, version), scenario, `heatcap ${version} in a popup`);
      assert.deepEqual(errors, []);
      await popup.close();
    } finally {
      await page.close();
    }
  }
});

test('without a platform the page in a frame calls nothing and behaves as alone', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.goto(`http://127.0.0.1:${port}/relay.html?launch=${encodeURIComponent(launchUrl('firstlaw', '1.2'))}`);
    const frame = await waitForCourse(page);
    await clickPicture(page, frame);
    const keys = new CoursePage(page, await page.createCDPSession(), []);
    for (const token of kFirstlawToEnd.split(' ')) await keys.pressToken(token);
    await frame.waitForFunction(() => document.getElementById('screen').dataset.state === 'ended', {polling: 50});
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// --- The page as a guest -------------------------------------------------------------------

test('a click on the picture gives the page its focus without scrolling the host page', async () => {
  const {page} = await hostPage('1.2', launchUrl('gaslaws', '1.2'));
  try {
    const frame = await waitForCourse(page);
    // The student has scrolled down to the prompt row: the frame's top is above the view.
    const top = await page.evaluate(() => {
      const frameTop = document.getElementById('course').getBoundingClientRect().top + scrollY;
      scrollTo(0, frameTop + 300);
      return scrollY;
    });
    await clickPicture(page, frame);
    const focused = await frame.evaluate(() => document.activeElement?.id);
    assert.equal(focused, 'typing');
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(await page.evaluate(() => scrollY), top, 'the host page scrolled');
  } finally {
    await page.close();
  }
});

test('in a frame that does not allow full screen, its keys do nothing harmful', async () => {
  // A frame of another origin may go full screen only if its host allows it.
  await inCourse('1.2', launchUrl('firstlaw', '1.2'), 'localhost', async ({page, frame, errors}) => {
    await frame.evaluate(() => {
      window.fullScreenAsked = 0;
      Element.prototype.requestFullscreen = function() {
        window.fullScreenAsked += 1;
        return Promise.reject(new TypeError('not allowed'));
      };
    });
    const keys = new CoursePage(page, await page.createCDPSession(), []);
    await keys.press({key: 'F11', code: 'F11', keyCode: 122});
    await keys.press({key: 'Enter', code: 'Enter', keyCode: 13, text: '\r', modifiers: 1});  // Alt+Enter
    await keys.pressToken('<Enter>');
    await frame.waitForFunction(() => Number(document.getElementById('screen').dataset.frames) >= 2, {polling: 50});
    assert.equal(await frame.evaluate(() => document.fullscreenEnabled), false);
    assert.equal(await frame.evaluate(() => window.fullScreenAsked), 0, 'full screen asked for where it is not allowed');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.deepEqual(errors, []);
  });
});

test('Tab and Shift+Tab leave the frame', async () => {
  await inCourse('1.2', launchUrl('gaslaws', '1.2'), undefined, async ({page, frame}) => {
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'after', 'Tab');
    await clickPicture(page, frame);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'before', 'Shift+Tab');
  });
});
