// WebKit (WebKitGTK's MiniBrowser) through WebKitWebDriver, a W3C WebDriver server, on a
// private Xvfb display. The client is the handful of WebDriver commands the tests use (keys
// and the mouse as W3C actions), over fetch. The page is page.mjs's CoursePage over a tab that speaks WebDriver; the watch goes
// into a copy of the page, before its script, since WebDriver has no script to run before a
// page's own.
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {findOnPath} from './browser.mjs';
import {CoursePage, composeInPage, keysOf, siteDir, watch} from './page.mjs';
import {w3cActions, w3cPressable} from './w3c-keys.mjs';

const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kScriptTimeoutMs = 30000;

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

class WebDriverError extends Error {}

// One WebDriver session.
class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async create(base, capabilities) {
    const value = await command(base, 'POST', '/session', {capabilities: {alwaysMatch: capabilities}});
    return {session: new Session(base, value.sessionId), capabilities: value.capabilities};
  }

  send(method, path, body) {
    return command(this.base, method, `/session/${this.id}${path}`, body);
  }

  execute(script, args) {
    return this.send('POST', '/execute/sync', {script, args});
  }

  executeAsync(script, args) {
    return this.send('POST', '/execute/async', {script, args});
  }

  async scriptTimeout(ms) {
    if (this.timeout === ms) return;
    await this.send('POST', '/timeouts', {script: ms});
    this.timeout = ms;
  }

  actions(keyActions) {
    return this.send('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions: keyActions}]});
  }

  // A click of the mouse's main button at a point of the viewport (CSS pixels; the protocol
  // takes whole ones), into whatever frame shows there.
  click(x, y) {
    return this.send('POST', '/actions', {actions: [{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: [
      {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
      {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]}]});
  }
}

async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: {'content-type': 'application/json; charset=utf-8'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await response.json();
  if (!response.ok || json.value?.error) {
    throw new WebDriverError(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
  }
  return json.value;
}

// What CoursePage asks of a puppeteer Page, in WebDriver: evaluate and waitForFunction.
class WebDriverTab {
  constructor(session) {
    this.session = session;
  }

  // Under the usual script timeout, whatever a wait before it set.
  async evaluate(fn, ...args) {
    await this.session.scriptTimeout(kScriptTimeoutMs);
    return this.session.execute(`return (${fn}).apply(null, arguments);`, args);
  }

  // Resolves when fn(...args) is true in the page, looked at again on each change of the
  // document (no timer of the page's: the tests count those). The session's script timeout
  // ends a wait that never comes.
  async waitForFunction(fn, {timeout = kScriptTimeoutMs} = {}, ...args) {
    await this.session.scriptTimeout(timeout);
    return this.session.executeAsync(`
      var done = arguments[arguments.length - 1];
      var args = Array.prototype.slice.call(arguments, 0, -1);
      var test = (${fn});
      if (test.apply(null, args)) { done(true); return; }
      var observer = new MutationObserver(function() {
        if (test.apply(null, args)) { observer.disconnect(); done(true); }
      });
      observer.observe(document, {subtree: true, attributes: true, childList: true, characterData: true});`, args);
  }

  goto(url) {
    return this.session.send('POST', '/url', {url});
  }
}

export async function launchWebKit() {
  // Found before anything is started, so that a missing driver leaves nothing running.
  const driverPath = findOnPath(['WebKitWebDriver'], 'COURSE_WEBKIT_DRIVER');
  const {x, display} = await startXvfb();
  let driver = null;
  let log = '';
  const stop = () => {
    driver?.kill();
    x.kill();
    process.off('exit', stop);
  };
  // A test run that ends without closing the engine leaves no X server or driver behind.
  process.on('exit', stop);
  try {
    const port = await freePort();
    driver = spawn(driverPath, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, DISPLAY: display}});
    driver.stderr.on('data', (d) => { log += d; });
    const base = `http://127.0.0.1:${port}`;
    let last = 'not ready';
    for (let tries = 0; ; ++tries) {
      try {
        if ((await command(base, 'GET', '/status')).ready) break;
      } catch (e) {
        last = e.message;
      }
      if (tries > 100) throw new Error(`WebKitWebDriver did not start: ${last}\n${log}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const {session, capabilities} = await Session.create(base, {
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: process.env.COURSE_MINIBROWSER || kMiniBrowser, args: ['--automation']},
    });
    await session.scriptTimeout(kScriptTimeoutMs);
    await session.send('POST', '/window/rect', {width: 1024, height: 800});
    const copies = mkdtempSync(join(tmpdir(), 'course-webkit-'));
    return {
      session,
      copies,
      version: () => `${capabilities.browserName}/${capabilities.browserVersion}`,
      async close() {
        try {
          await session.send('DELETE', '');
        } finally {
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

// The page with the watch (and the caller's `before`) ahead of its own script.
function watchedCopy(browser, program, audio, before) {
  const path = join(browser.copies, `${program}-${audio || 'own'}${before ? '-before' : ''}.html`);
  const html = readFileSync(join(siteDir(), `${program}.html`), 'utf8');
  const marker = '<meta charset="utf-8">';
  if (!html.includes(marker)) throw new Error(`${program}.html has no ${marker}: nowhere to put the watch`);
  const at = html.indexOf(marker) + marker.length;
  const script = `\n<script>(${watch})(${JSON.stringify(audio)});${before ? `(${before})();` : ''}</script>`;
  writeFileSync(path, html.slice(0, at) + script + html.slice(at));
  return pathToFileURL(path).href;
}

export class WebKitPage extends CoursePage {
  static async open(browser, program, {fakeAudio = false, audio = fakeAudio, before} = {}) {
    const tab = new WebDriverTab(browser.session);
    await tab.goto(watchedCopy(browser, program, audio, before));
    return new WebKitPage(tab, null, []);
  }

  static canPress(press) { return w3cPressable(press); }

  // Classic WebDriver sizes the window, not the page, and has no device pixel ratio.
  static get hasViewport() { return false; }


  async pageErrors() {
    return this.page.evaluate(() => window.__course.errors);
  }

  async press(press) {
    await this.page.session.actions(w3cActions([press]));
  }

  // One command a press, none waiting for the page: a long list of actions in one command
  // sometimes ends in WebKitWebDriver's "unknown error" on a busy machine.
  async pressTokens(list) {
    for (const press of list.flatMap((t) => keysOf(t))) await this.press(press);
  }

  async compose(updates, commit) {
    await this.page.evaluate(composeInPage, updates, commit);
  }

  async close() {
    await this.page.goto('about:blank');
  }
}
