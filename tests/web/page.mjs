// A course page watched from inside (in-page.mjs), the same in every engine: its frames, its
// state, its text, its errors. Each engine's driver (chromium.mjs, firefox.mjs, webkit.mjs)
// subclasses CoursePage with what differs: how a page is opened, how keys and an input
// method's composition go in, what its driver can do (canPress, hasViewport). `this.page`
// is the driver's tab: puppeteer's Page, or webdriver.mjs's WebDriverTab (evaluate and
// waitForFunction are all the base uses of it).
import {watchScript} from './in-page.mjs';
import {keysOf} from './keys.mjs';
import {pageUrl} from './site.mjs';

// The options of open(), their defaults filled in. `before`: a function of the caller's to
// run in the page before its script too. `text`: the snapshot of each frame keeps the text
// layer and the live region. `touch` and `viewport` only where the driver has them; `base`:
// a server's address to load the page from; `arriving`: open() returns as soon as the page is
// asked for, while it still arrives (puppeteer's drivers), and page.loaded is its load.
export function pageOptions({fakeAudio = false, audio = fakeAudio, viewport = {width: 1024, height: 800},
  touch = false, before, text = true, base, arriving = false} = {}) {
  return {audio, viewport, touch, before, text, base, arriving};
}

// A puppeteer tab (Chromium's, Firefox's) with the watch and `before` ahead of the page's
// script; setup(page) runs before the page is loaded.
export async function openPuppeteer(browser, program, options, setup) {
  const {audio, viewport, touch, before, text, base, arriving} = pageOptions(options);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(touch ? {...viewport, hasTouch: true, isMobile: true} : viewport);
  await page.evaluateOnNewDocument(watchScript(audio, text));
  if (before) await page.evaluateOnNewDocument(before);
  const extra = setup ? await setup(page) : undefined;
  const loaded = page.goto(pageUrl(program, base));
  loaded.catch(() => {});  // the caller's to see, through page.loaded
  if (!arriving) await loaded;
  return {page, errors, extra, loaded};
}

const fromBase64 = (base64) => new Uint8Array(Buffer.from(base64, 'base64'));

export class CoursePage {
  // `errors`: the list the driver fills with what the page throws.
  constructor(page, errors) {
    this.page = page;
    this.errors = errors;
  }

  // Whether the driver can send this key press, and set the viewport and the device pixel
  // ratio (page.page.setViewport).
  static canPress() { return true; }
  static get hasViewport() { return true; }

  // What the page threw so far.
  async pageErrors() {
    return this.errors;
  }

  // One key press (a keys.mjs description): the driver's.
  async press() {
    throw new Error('the driver sends no keys');
  }

  async pressToken(token) {
    for (const k of keysOf(token)) await this.press(k);
  }

  // Typed-ahead keys, none waiting for the page.
  async pressTokens(list) {
    for (const press of list.flatMap((t) => keysOf(t))) await this.press(press);
  }

  canvas(name) {
    return this.page.evaluate((n) => document.getElementById('screen').dataset[n], name);
  }

  async dataset() {
    return this.page.evaluate(() => ({...document.getElementById('screen').dataset}));
  }

  async status() {
    return this.page.evaluate(() => document.getElementById('status').textContent);
  }

  // Waits until the page has counted frame n; returns its state then.
  async frame(n, timeout = 10000) {
    await this.page.waitForFunction((k) => window.__course.snapshots.has(k), {polling: 'mutation', timeout}, n);
    return this.page.evaluate((k) => {
      const s = window.__course.snapshots.get(k);
      return {state: s.state, pause: s.pause};
    }, n);
  }

  // The first frame as the page painted it before its program ran: its RGB, the text layer
  // then ("kind: text" lines), and whether the program's script had run by then.
  async painted(timeout = 10000) {
    await this.page.waitForFunction(() => !!window.__course?.painted, {polling: 'mutation', timeout});
    const {base64, programRan, layer} = await this.page.evaluate(() => ({
      base64: window.rgbBase64(window.__course.painted.rgba), programRan: window.__course.painted.programRan,
      layer: window.__course.painted.layer}));
    return {rgb: fromBase64(base64), programRan, layer};
  }

  async state(wanted, timeout = 10000) {
    await this.page.waitForFunction((w) => document.getElementById('screen').dataset.state === w,
        {polling: 'mutation', timeout}, wanted);
  }

  // The live region's lines once it says something (the first page is said after the load).
  async waitSpoken(ms = 10000) {
    const until = Date.now() + ms;
    for (;;) {
      const lines = await this.page.evaluate(() => window.__spokenLines());
      if (lines.length || Date.now() > until) return lines;
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // The text layer ("kind: text" lines), the live region's lines and the focused element's
  // id, as they were when the page counted frame n.
  snapshotText(n) {
    return this.page.evaluate((k) => {
      const {layer, spoken, focused} = window.__course.snapshots.get(k);
      return {layer, spoken, focused};
    }, n);
  }

  // The RGB of frame n as the canvas held it when the page counted it (then forgotten).
  async snapshotRgb(n) {
    return fromBase64(await this.page.evaluate((k) => {
      const rgba = window.__course.snapshots.get(k).rgba;
      window.__course.snapshots.delete(k);
      return window.rgbBase64(rgba);
    }, n));
  }

  // The RGB on the canvas now.
  async canvasRgb() {
    return fromBase64(await this.page.evaluate(() => {
      const c = document.getElementById('screen');
      return window.rgbBase64(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    }));
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async close() {
    await this.page.close();
  }
}
