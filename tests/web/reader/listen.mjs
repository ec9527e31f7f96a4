// A course page walked as a blind student walks it, listened to through the private desktop's
// screen reader: the browser is a real window, the keys are X key events, and what is heard
// is what reached the voice. For each key: the lines the page announced at that wait, and
// what the voice said until the next key.
import puppeteer from 'puppeteer-core';
import {chromiumArgs, findChromium, findFirefox, kQuietFirefox, withProfile} from '../launch.mjs';
import {pageUrl} from '../site.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each engine as a window on the private display, with its accessibility turned on.
export function launchListened(name, desktop) {
  const env = desktop.env;
  if (name === 'firefox') {
    return withProfile(`reader-${name}`, (userDataDir) => puppeteer.launch({
      browser: 'firefox', executablePath: findFirefox(), headless: false, userDataDir, env,
      extraPrefsFirefox: {
        ...kQuietFirefox, 'browser.shell.checkDefaultBrowser': false, 'browser.aboutwelcome.enabled': false,
        // A fresh profile fills its accessibility cache lazily: the first reader's question
        // about where the text is gets no answer, and Orca then takes the whole page, the
        // live region's copy with it, as one line, and keeps that line. Filled from the start.
        'accessibility.enable_all_cache_domains': true,
      },
    }));
  }
  return withProfile(`reader-${name}`, (profile) => puppeteer.launch({executablePath: findChromium(), headless: false, pipe: true,
    args: chromiumArgs(profile, '--force-renderer-accessibility', '--window-size=1024,800'), env}));
}

// X key names of a course-replay token.
const kKeysyms = {'<Enter>': 'Return', '<Esc>': 'Escape', '<Backspace>': 'BackSpace', '<Space>': 'space', '<Tab>': 'Tab'};
export function keysyms(token) {
  if (token in kKeysyms) return [kKeysyms[token]];
  return Array.from(token).map((c) => ({'.': 'period', '-': 'minus', '+': 'plus'})[c] || c);
}

// The words of a text as the voice would say them: letters and digits only, lower case.
export const words = (text) => text.toLowerCase().replace(/ё/g, 'е').replace(/[^\p{L}\p{N}]+/gu, ' ').trim();

// The course page in a window: its frame count and state, and what its live region says.
export class ListenedPage {
  constructor(page) { this.page = page; }

  static async open(browser, program) {
    const old = await browser.pages();
    const page = await browser.newPage();
    for (const p of old) await p.close().catch(() => {});
    await page.bringToFront();
    const opened = new ListenedPage(page);
    await page.goto(pageUrl(program), {waitUntil: 'load'});
    return opened;
  }

  async at() {
    return this.page.evaluate(() => {
      const c = document.getElementById('screen');
      return {frames: Number(c.dataset.frames), state: c.dataset.state, spoken: document.getElementById('spoken').innerText};
    });
  }

  // Waits for frame n, or for the end of the program.
  async frame(n, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      const at = await this.at();
      if (at.frames >= n && at.state !== 'running') return at;
      if (at.state === 'ended') return at;
      if (Date.now() > until) throw new Error(`no frame ${n} after ${ms} ms (at ${at.frames}, ${at.state})`);
      await sleep(20);
    }
  }

  close() { return this.page.close(); }
}

// The names Orca's English messages give the signs the spoken form keeps, which it says when
// reading the page itself at its default punctuation level (a live region's message goes out
// with punctuation off). The course's words are Russian: none of them is one of these.
export const withoutSignNames = (text) =>
  text.replace(/\b(em dash|en dash|dash|left paren|right paren|semicolon|colon|question|apostrophe|comma|dot|period)\b/g, ' ');

// Where the words of each expected line are in what was heard, in order: how often each was
// heard (1: as often as the page says it), and whether all of them came in reading order.
export function matchLines(expected, heard) {
  const stream = ` ${words(heard)} `;
  const whole = ` ${words(expected.join(' '))} `;
  const occurrences = (w, text) => {
    let n = 0;
    for (let i = text.indexOf(w); i >= 0; i = text.indexOf(w, i + 1)) ++n;
    return n;
  };
  let from = 0;
  const lines = expected.map((line) => {
    const w = ` ${words(line)} `;
    if (w.trim() === '') return {line, count: 1, inOrder: true};
    // A short line ("v1") may be part of longer ones: once is as often as the page has it.
    const count = occurrences(w, stream) - (occurrences(w, whole) - 1);
    const next = stream.indexOf(w, from);
    const inOrder = next >= 0;
    if (inOrder) from = next + w.length - 1;
    return {line, count, inOrder};
  });
  return lines;
}

// The lines of the last announcement that are heard again with this one (beyond what this one
// has of them itself): a copy read late, or a page read twice.
export function heardAgain(previous, expected, heard) {
  const stream = ` ${words(heard)} `;
  const whole = ` ${words(expected.join(' '))} `;
  const occurrences = (w, text) => text.split(w).length - 1;
  return previous.filter((line) => {
    const w = ` ${words(line)} `;
    return w.trim().includes(' ') && occurrences(w, stream) > occurrences(w, whole);
  });
}

// Waits until the voice has said every expected line after `since` (or `ms` have passed) and
// has fallen silent: the last message has its end and nothing new began for `settle` ms. A
// reader sends what it has queued within a tenth of a second of the last message (Orca's live
// region queue runs every 100 ms), so a second reading would have begun by then; anything
// later still lands in the next key's listening, which starts where this one stops.
// `heard` turns what was said into what is compared.
export async function listen(desktop, since, expected, {ms = 15000, settle = 150, heard = (t) => t} = {}) {
  const until = Date.now() + ms;
  for (;;) {
    const said = desktop.said().filter((s) => s.at >= since);
    const all = matchLines(expected, heard(said.map((s) => s.text).join('\n'))).every((l) => l.count > 0);
    const last = said[said.length - 1];
    const quietSince = last ? last.endAt : since;
    if (all && quietSince !== null && Date.now() - quietSince >= settle) return said;
    if (Date.now() > until) return said;
    await sleep(20);
  }
}
