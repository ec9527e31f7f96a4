// WebKit: WebKitGTK's MiniBrowser through WebKitWebDriver (a W3C WebDriver server,
// webdriver.mjs) on a private Xvfb display. WebDriver has no script to run before a page's
// own, so the watch goes into a copy of the page, ahead of its script; keys go in as W3C key
// actions, an input method's composition as the events the browser would fire.
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createServer as createHttpServer, get as httpGet} from 'node:http';
import {createServer} from 'node:net';
import {machine, tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {composeInPage, watchScript} from './in-page.mjs';
import {keysOf, w3cActions, w3cPressable} from './keys.mjs';
import {findOnPath} from './launch.mjs';
import {CoursePage, pageOptions} from './page.mjs';
import {listen} from './serve.mjs';
import {siteDir} from './site.mjs';
import {Session, WebDriverTab, command, kScriptTimeoutMs} from './webdriver.mjs';

// MiniBrowser is no command on PATH: it is in the library folder of the machine's own
// architecture (/usr/lib/<multiarch>/webkit2gtk-4.1), or where COURSE_MINIBROWSER says.
export function findMiniBrowser() {
  if (process.env.COURSE_MINIBROWSER) return process.env.COURSE_MINIBROWSER;
  const found = [];
  for (const lib of ['/usr/lib', '/usr/lib64', '/usr/libexec']) {
    let dirs = [];
    try {
      dirs = readdirSync(lib);
    } catch {
      continue;
    }
    for (const dir of ['.', ...dirs]) {
      for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
        const path = join(lib, dir, api, 'MiniBrowser');
        if (existsSync(path)) found.push(path);
      }
    }
  }
  if (!found.length) throw new Error('no MiniBrowser in /usr/lib/*/webkit2gtk-4.1; set COURSE_MINIBROWSER to its path');
  // Another architecture's too, on a machine with more than one: this machine's first.
  return found.find((path) => path.includes(`/${machine()}-`)) ?? found[0];
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of its own: -displayfd names the display it found free.
async function startXvfb() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    x.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    x.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    x.on('error', reject);
  });
  return {x, display};
}

// The driver's server, once it says it is ready.
async function startDriver(driverPath, display) {
  const port = await freePort();
  const driver = spawn(driverPath, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, DISPLAY: display}});
  // Its last words, and the browser's, which writes to the same stream: for a lost session.
  let log = '';
  driver.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  let last = 'not ready';
  for (let tries = 0; ; ++tries) {
    try {
      if ((await command(base, 'GET', '/status')).ready) return {driver, base, log: () => log};
    } catch (e) {
      last = e.message;
    }
    if (tries > 100) {
      driver.kill();
      throw new Error(`WebKitWebDriver did not start: ${last}\n${log}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Resolves when check() does, asked again every 50 ms (by the test, not the page, whose
// timers the tests count) for up to the script timeout; a script that failed while the
// document was being replaced is asked again too.
async function until(check) {
  let last = null;
  for (const end = Date.now() + kScriptTimeoutMs; Date.now() <= end; await new Promise((resolve) => setTimeout(resolve, 50))) {
    try {
      if (await check()) return;
    } catch (e) {
      last = e;
    }
  }
  throw new Error(`not so within ${kScriptTimeoutMs} ms: ${check}${last ? ` (last: ${last.message})` : ''}`);
}

// The engine started: live() its session, the folder of the watched copies, version(), close().
// `pageLoadStrategy`: the session's (W3C); with 'none' a navigation returns at once and the
// page is waited for here, as it must be for a page that is still arriving.
export async function launchWebKit({pageLoadStrategy} = {}) {
  // Found before anything is started, so that a missing one leaves nothing running.
  const driverPath = findOnPath(['WebKitWebDriver'], 'COURSE_WEBKIT_DRIVER');
  const binary = findMiniBrowser();
  const {x, display} = await startXvfb();
  let driver = null;
  const stop = () => {
    driver?.kill();
    x.kill();
    process.off('exit', stop);
  };
  // A test run that ends without closing the engine leaves no X server or driver behind.
  process.on('exit', stop);
  try {
    let base;
    let log;
    ({driver, base, log} = await startDriver(driverPath, display));
    const capabilities = {
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary, args: ['--automation']},
      ...(pageLoadStrategy ? {pageLoadStrategy} : {}),
    };
    const start = async () => {
      const started = await Session.create(base, capabilities);
      await started.session.scriptTimeout(kScriptTimeoutMs);
      await started.session.send('POST', '/window/rect', {width: 1024, height: 800});
      return started;
    };
    let {session, capabilities: got} = await start();
    const copies = mkdtempSync(join(tmpdir(), 'course-webkit-'));
    return {
      copies,
      waitsForLoad: pageLoadStrategy !== 'none',
      version: () => `${got.browserName}/${got.browserVersion}`,
      // The session for a new page. When MiniBrowser's web process has crashed or hung, the
      // driver has deleted the session and every later command fails: a new one is started,
      // so that one test's lost browser is not every later test's too.
      async live() {
        try {
          await session.send('GET', '/window');
        } catch (e) {
          if (!/invalid session id/.test(e.message)) throw e;
          process.stderr.write(`webkit: the session was lost (${e.message}); a new one is started\n${log()}\n`);
          ({session, capabilities: got} = await start());
        }
        return session;
      },
      async close() {
        try {
          await session.send('DELETE', '');
        } finally {
          this.proxy?.close();
          stop();
          rmSync(copies, {recursive: true, force: true});
        }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}

const kMarker = '<meta charset="utf-8">';

// A page's text with the watch (and the caller's `before`) right after its charset, ahead of
// its own script; null while the text does not reach that far.
function withWatch(html, {audio, text, before}) {
  const at = html.indexOf(kMarker);
  if (at < 0) return null;
  const end = at + kMarker.length;
  const script = `\n<script>${watchScript(audio, text)}${before ? `(${before})();` : ''}</script>`;
  return html.slice(0, end) + script + html.slice(end);
}

// The page from a copy of its file.
function watchedCopy(browser, program, options) {
  const {audio, text, before} = options;
  const path = join(browser.copies, `${program}-${audio || 'own'}${text ? '' : '-bare'}${before ? '-before' : ''}.html`);
  const watched = withWatch(readFileSync(join(siteDir(), `${program}.html`), 'utf8'), options);
  if (watched === null) throw new Error(`${program}.html has no ${kMarker}: nowhere to put the watch`);
  writeFileSync(path, watched);
  return pathToFileURL(path).href;
}

// The page from a web server at `base`: through a proxy on the loopback that puts the watch
// into the server's answer and passes the rest on as the server sends it, so that a page
// that comes in parts still does. One proxy a browser, a path of its own for each page.
async function watchedOverHttp(browser, base, program, options) {
  browser.proxy ??= await startProxy();
  return browser.proxy.add(`${base}/${program}.html`, options);
}

async function startProxy() {
  const routes = new Map();
  const server = createHttpServer((req, res) => {
    const route = routes.get(req.url);
    if (!route) {
      res.writeHead(404);
      res.end();
      return;
    }
    httpGet(route.url, (answer) => {
      const headers = {...answer.headers};
      delete headers['content-length'];  // no longer the page's
      res.writeHead(answer.statusCode, headers);
      let head = '';
      let watched = false;
      answer.setEncoding('utf8');
      answer.on('data', (chunk) => {
        if (watched) {
          res.write(chunk);
          return;
        }
        head += chunk;
        const text = withWatch(head, route.options);
        if (text !== null) {
          watched = true;
          res.write(text);
        }
      });
      answer.on('end', () => res.end(watched ? undefined : head));
    }).on('error', (e) => res.destroy(e));
  });
  const base = await listen(server);
  return {
    add(url, options) {
      const path = `/${routes.size}/${url.slice(url.lastIndexOf('/') + 1)}`;
      routes.set(path, {url, options});
      return `${base}${path}`;
    },
    close: () => server.close(),
  };
}

// Runs in the page: the keydowns of other keys than modifiers that the document with the
// keyboard focus has had since it was first asked (its window's id and count), following
// the focus down through frames of its own origin; `counted` is false where the focus is in
// a frame of another origin, which the count cannot see.
function keydownCount() {
  let w = window;
  let counted = true;
  for (let el = w.document.activeElement; el?.tagName === 'IFRAME'; el = w.document.activeElement) {
    try {
      if (!el.contentWindow.document) break;
    } catch {
      counted = false;
      break;
    }
    w = el.contentWindow;
  }
  if (!w.__keydowns) {
    const count = {id: Math.random(), n: 0};
    w.__keydowns = count;
    w.addEventListener('keydown', (e) => {
      if (!['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)) count.n += 1;
    }, true);
  }
  return {...w.__keydowns, counted};
}

export class WebKitPage extends CoursePage {
  // From the copy's file, or through the proxy from a server at `base`; classic WebDriver
  // sizes the window, not the page.
  static async open(browser, program, options) {
    const tab = new WebDriverTab(await browser.live());
    const o = pageOptions(options);
    const url = o.base ? await watchedOverHttp(browser, o.base, program, o) : watchedCopy(browser, program, o);
    if (o.arriving && browser.waitsForLoad) {
      throw new Error('WebKitWebDriver holds every command until the page has loaded: a page that is still arriving needs a browser launched with {pageLoadStrategy: \'none\'}');
    }
    await tab.goto(url);
    const page = new WebKitPage(tab, null);
    if (!browser.waitsForLoad) {
      // The navigation has only begun: the page is there once its watch is.
      await until(() => tab.evaluate((u) => location.href === u && !!window.__course, url));
      page.loaded = until(() => tab.evaluate(() => document.readyState === 'complete'));
    }
    return page;
  }

  static async attach(tab) {
    return new WebKitPage(tab, null);
  }

  static canPress(press) { return w3cPressable(press); }

  // Classic WebDriver sizes the window, not the page, and has no device pixel ratio.
  static get hasViewport() { return false; }

  // The driver reports no page errors: the watch's own record of them.
  async pageErrors() {
    return this.page.evaluate(() => window.__course.errors);
  }

  // One command a press: a long list of actions in one command ends in WebKitWebDriver's
  // "unknown error" more often on a busy machine. A single press sometimes does too; then the
  // key may or may not have reached the page, and the driver's own record of the keys held
  // is left wrong for every later press of the session. So that record is dropped, and the
  // press sent again only if the page's count of keydowns says that it did not arrive: a
  // blind retry would type a key twice.
  async press(press) {
    const before = await this.keydowns();
    await this.send(press, async () => {
      if (!before.counted) return false;
      // The server may fail the count's script for a moment too: only a count read tells.
      let read = false;
      for (const end = Date.now() + 1000; Date.now() <= end; await new Promise((resolve) => setTimeout(resolve, 50))) {
        const now = await this.keydowns().catch(() => null);
        if (!now) continue;
        if (now.id !== before.id) return false;  // another document: it cannot tell
        if (now.n > before.n) return true;
        read = true;
      }
      if (!read) return false;
      await this.send(press, () => false);
      return true;
    });
  }

  // Typed ahead, none waiting for the page: no count first, which would wait for a page
  // that is busy, so a failed press is not sent again.
  async pressTokens(list) {
    for (const press of list.flatMap((t) => keysOf(t))) await this.send(press, () => false);
  }

  // Sends one press; on "unknown error" drops the driver's record of keys held, and gives
  // the error up only if recover() cannot account for the press.
  async send(press, recover) {
    const {session} = this.page;
    try {
      await session.actions(w3cActions([press]));
    } catch (e) {
      if (!/: unknown error:/.test(e.message)) throw e;
      await session.send('DELETE', '/actions', undefined);
      this.report(`webkit: WebKitWebDriver failed ${JSON.stringify(press.key)} with "unknown error"`);
      if (!await recover()) throw new Error(`${e.message} (sending ${JSON.stringify(press)}; the page cannot tell whether it arrived)`);
    }
  }

  // Said in the run's log: how often the server fails is worth knowing.
  report(line) {
    process.stderr.write(`${line}\n`);
  }

  keydowns() {
    return this.page.session.execute(`return (${keydownCount}).apply(null, arguments);`, []);
  }

  async compose(updates, commit) {
    await this.page.evaluate(composeInPage, updates, commit);
  }

  async close() {
    await this.page.goto('about:blank');
  }
}
