// A W3C WebDriver client: the handful of commands the tests use (scripts, keys and the mouse
// as W3C actions, windows and frames), over fetch. WebKit's driver (webkit.mjs) speaks it.

export const kScriptTimeoutMs = 30000;

class WebDriverError extends Error {}

export async function command(base, method, path, body) {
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

// One WebDriver session.
export class Session {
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

// What CoursePage and the SCORM host's tab ask of a puppeteer Page, in WebDriver: goto,
// evaluate and waitForFunction.
export class WebDriverTab {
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
      const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, -1);
      const test = (${fn});
      if (test(...args)) { done(true); return; }
      const observer = new MutationObserver(() => {
        if (test(...args)) { observer.disconnect(); done(true); }
      });
      observer.observe(document, {subtree: true, attributes: true, childList: true, characterData: true});`, args);
  }

  goto(url) {
    return this.session.send('POST', '/url', {url});
  }
}
