// The stand-in learning platform of the SCORM tests and of the benchmark: a local server on
// 127.0.0.1 (the host page, scorm-again, the packages as their zips hold them, and the
// platform's own requests: a Commit's record, a wait), and a tab of any of the three engines
// with the host page in it, driven the same way in each.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {eachEngine} from './engines.mjs';
import {kPrograms} from './programs.mjs';
import {siteDir} from './site.mjs';
import {WebDriverTab} from './webdriver.mjs';

const kHere = dirname(fileURLToPath(import.meta.url));
// The package exports no path to its browser build; it is in its dist folder.
const kScormAgain = join(kHere, 'node_modules', 'scorm-again', 'dist', 'scorm-again.js');
export const kVersions = ['1.2', '2004'];
export const kCalls = {
  '1.2': {initialize: 'LMSInitialize', finish: 'LMSFinish', set: 'LMSSetValue', commit: 'LMSCommit'},
  '2004': {initialize: 'Initialize', finish: 'Terminate', set: 'SetValue', commit: 'Commit'},
};
// What the server takes: a record of calls of a whole session is far below this.
const kMaxBody = 1 << 20;
const kMaxWaitMs = 5000;

export const packagePath = (program, version) => join(siteDir(), `${program}-scorm${version.replace('.', '')}.zip`);

export function unzip(...args) {
  return execFileSync('unzip', args, {maxBuffer: 64 << 20});
}

// The server. Each session's record is the list of calls the host page posted with its last
// Commit that reached the server.
export async function startPlatform() {
  const records = new Map();
  let waiting = 0;  // requests of the platform's that the server holds back now
  let received = 0;  // and all it has held back so far
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const send = (status, body = '', type = 'text/plain') => {
      // The host page may be kept in the back/forward cache: no no-store on it.
      res.writeHead(status, {'content-type': type, 'cache-control': url.pathname === '/platform.html' ? 'no-cache' : 'no-store'});
      res.end(body);
    };
    const held = (ms) => {
      waiting += 1;
      received += 1;
      setTimeout(() => {
        waiting -= 1;
        send(200, 'true');
      }, ms);
    };
    const wait = Math.min(Math.max(Number(url.searchParams.get('ms')) || 0, 0), kMaxWaitMs);
    if (url.pathname === '/commit' && req.method === 'POST') {
      let body = '';
      let size = 0;
      req.on('data', (chunk) => {
        size += chunk.length;
        if (size <= kMaxBody) body += chunk;
      });
      req.on('end', () => {
        if (size > kMaxBody) return send(413);
        try {
          records.set(url.searchParams.get('session'), JSON.parse(body));
        } catch {
          return send(400);
        }
        held(wait);
      });
      return;
    }
    if (url.pathname === '/wait') return held(wait);
    if (url.pathname === '/record') return send(200, JSON.stringify(records.get(url.searchParams.get('session')) ?? []));
    if (url.pathname === '/elsewhere.html') return send(200, '<!DOCTYPE html><title>Elsewhere</title><p>Another page', 'text/html');
    if (url.pathname === '/platform.html' || url.pathname === '/relay.html') {
      return send(200, readFileSync(join(kHere, 'fixtures', url.pathname.slice(1))), 'text/html; charset=utf-8');
    }
    if (url.pathname === '/scorm-again.js') return send(200, readFileSync(kScormAgain), 'text/javascript');
    const pkg = /^\/pkg\/(\w+)-(1\.2|2004)\/([\w.]+)$/.exec(url.pathname);
    if (pkg && kPrograms.includes(pkg[1])) {
      let body = null;
      try {
        body = unzip('-p', packagePath(pkg[1], pkg[2]), pkg[3]);
      } catch {
        body = null;
      }
      if (body?.length) return send(200, body, pkg[3].endsWith('.xml') ? 'application/xml' : 'text/html; charset=utf-8');
    }
    send(404);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  const base = (host = '127.0.0.1') => `http://${host}:${port}`;
  return {
    port,
    base,
    launchUrl: (program, version, host) => `${base(host)}/pkg/${program}-${version}/${program}.html`,
    // The host page: `options` as its query (platform.html says what each does).
    hostUrl: (version, launchPage, options = {}, host) => `${base(host)}/platform.html?${new URLSearchParams({version,
      launch: launchPage, ...options})}`,
    record: (session) => records.get(session) ?? [],
    // Whether a Commit or a call is being held back now (the page is blocked in it).
    blocked: () => waiting > 0,
    // How many such requests have come so far (a new one: a call has begun).
    waited: () => received,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs fn (its source) in the course's window: the host's frame (or the frame inside it, where
// that is of another origin), or the page itself.
function inCourseWindow(source, args) {
  let w = document.getElementById('course') ? document.getElementById('course').contentWindow : window;
  try {
    if (!w.document) return undefined;
  } catch {
    w = w.frames[0];
  }
  if (!w || !w.document) return undefined;
  return w.Function(`return (${source}).apply(null, arguments);`).apply(null, args);
}

// A tab of one engine (engines.mjs's): a page (puppeteer's in Chromium and Firefox, a
// WebDriver window in WebKit) and the engine's own way of pressing keys (its CoursePage).
export class Tab {
  constructor(engine, page, keys) {
    this.engine = engine.name;
    this.driver = engine;
    this.browser = engine.browser();
    this.page = page;
    this.keys = keys;
  }

  static async open(engine, url) {
    let page;
    if (engine.name === 'webkit') page = new WebDriverTab(await engine.browser().live());
    else {
      page = await engine.browser().newPage();
      await page.setViewport({width: 1024, height: 800});
    }
    await page.goto(url);
    return new Tab(engine, page, await engine.attach(page));
  }

  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }

  course(fn, ...args) { return this.page.evaluate(inCourseWindow, fn.toString(), args); }

  // Polls fn(...args) in the host page until it is true (a frame's changes wake no observer
  // of the host, so no waitForFunction).
  async until(what, fn, args = [], timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(fn, ...args);
      } catch {
        value = false;  // the page is between two documents
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`${this.engine}: waited ${timeout} ms for ${what}`);
      await sleep(50);
    }
  }

  untilCourse(what, fn, args = [], timeout) {
    return this.until(what, inCourseWindow, [fn.toString(), args], timeout);
  }

  // The course shows its first frame and has the keyboard (keys typed before its program
  // runs wait for it).
  async focusCourse() {
    await this.untilCourse('the first frame', () => document.getElementById('screen')?.dataset.frames > 0);
    // The frame itself takes the host's focus first: a driver's keys go to the focused
    // element of the top document (Firefox's would stay in the host otherwise).
    await this.evaluate(() => {
      const frame = document.getElementById('course');
      frame?.scrollIntoView();
      frame?.focus();
    });
    await this.course(() => {
      window.focus();
      document.getElementById('typing').focus({preventScroll: true});
    });
    await this.untilCourse('the keyboard', () => document.hasFocus() && document.activeElement?.id === 'typing');
  }

  async press(tokens) {
    for (const t of tokens.split(/\s+/).filter(Boolean)) await this.keys.pressToken(t);
  }

  calls() { return this.evaluate(() => window.platformCalls); }

  // Runs fn in the course's frame through the driver's own frame access, which crosses
  // origins (course() goes through the host page's script).
  inFrame(fn, ...args) {
    if (this.engine === 'webkit') return this.inFrameContext(() => this.page.evaluate(fn, ...args));
    const frame = this.page.frames().find((f) => /\/pkg\//.test(f.url()));
    if (!frame) throw new Error(`${this.engine}: no course frame yet`);
    return frame.evaluate(fn, ...args);
  }

  // Runs work (async) with WebKitWebDriver's commands aimed at the course's frame: its key
  // actions reach a frame of another origin only from there. The other drivers need no such
  // step.
  async inFrameContext(work) {
    if (this.engine !== 'webkit') return work();
    const {session} = this.page;
    await session.send('POST', '/frame', {id: await session.send('POST', '/element', {using: 'css selector', value: '#course'})});
    try {
      return await work();
    } finally {
      await session.send('POST', '/frame/parent', {});
    }
  }


  // A mouse click at a point of the viewport, in CSS pixels.
  click(x, y) {
    return this.engine === 'webkit' ? this.page.session.click(x, y) : this.page.mouse.click(x, y);
  }

  // Somewhere else in the same tab, then Back: the host page comes from the back/forward
  // cache if the engine kept it (the host then saw a pageshow with persisted), else it is
  // loaded again (a document without the mark left on this one).
  async awayAndBack(url) {
    const shows = (await this.evaluate(() => {
      window.platformLeft = true;
      return window.platformShows.length;
    }));
    if (this.engine === 'webkit') {
      await this.page.goto(url);
      await this.page.session.send('POST', '/back', {});
    } else {
      await this.page.goto(url);
      await this.page.evaluate(() => { setTimeout(() => history.back(), 0); });
    }
    await this.until('the host page back', (n) => window.platformShows?.length > (window.platformLeft ? n : 0), [shows]);
    return this.evaluate(() => window.platformShows.at(-1));
  }

  // The course in a popup the host opens, as a tab of its own.
  async popup(url) {
    if (this.engine === 'webkit') {
      const session = this.page.session;
      const before = await session.send('GET', '/window/handles');
      await this.evaluate((u) => { window.open(u, 'course', 'width=900,height=700'); }, url);
      let handle;
      for (let i = 0; i < 100 && !handle; ++i, await sleep(50)) {
        handle = (await session.send('GET', '/window/handles')).find((h) => !before.includes(h));
      }
      if (!handle) throw new Error('webkit: no popup window');
      const opener = await session.send('GET', '/window');
      await session.send('POST', '/window', {handle});
      const page = new WebDriverTab(session);
      const tab = new Tab(this.driver, page, await this.driver.attach(page));
      tab.closing = async () => {
        await session.send('DELETE', '/window');
        await session.send('POST', '/window', {handle: opener});
      };
      return tab;
    }
    const target = this.browser.waitForTarget((t) => t.url().includes('/pkg/'));
    await this.evaluate((u) => { window.open(u, 'course', 'width=900,height=700'); }, url);
    const page = await (await target).page();
    return new Tab(this.driver, page, await this.driver.attach(page));
  }

  // The tab goes away, as a student closes it.
  async close() {
    if (this.closing) await this.closing();
    else if (this.engine === 'webkit') await this.page.goto('about:blank');
    else await this.page.close({runBeforeUnload: true});
  }
}

// What the platform recorded from a list of calls: the last value of each element, the
// interactions in order, the scores in the order they were set.
export function recorded(version, calls) {
  const values = {};
  const interactions = [];
  const scores = [];
  for (const c of calls.filter((x) => x.name === kCalls[version].set && x.error === '0')) {
    const [element, value] = c.args;
    values[element] = value;
    const m = /^cmi\.interactions\.(\d+)\.(\w+)$/.exec(element);
    if (m) (interactions[Number(m[1])] ??= {})[m[2]] = value;
    if (/score\.raw$/.test(element)) scores.push(value);
  }
  return {values, interactions, scores};
}

// The interaction of an answer as the tests write it: "ID RESPONSE right|wrong".
export function answerOf(version, i) {
  const response = version === '1.2' ? i.student_response : i.learner_response;
  const right = {correct: 'right', wrong: 'wrong', incorrect: 'wrong'};
  return `${i.id} ${response ?? '-'} ${right[i.result] ?? i.result}`;
}

export function statusOf(version, values) {
  return version === '1.2' ? values['cmi.core.lesson_status']
    : `${values['cmi.completion_status']} ${values['cmi.success_status'] ?? 'unknown'}`;
}

export const sessionTime = (version, values) => values[version === '1.2' ? 'cmi.core.session_time' : 'cmi.session_time'];

// body(engine) declares the tests of one engine, through engines.mjs's list: engine.name,
// engine.open(url) a Tab.
export function eachScormEngine(body) {
  eachEngine((engine) => body({name: engine.name, open: (url) => Tab.open(engine, url), browser: engine.browser}));
}
