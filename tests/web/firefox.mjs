// Firefox through puppeteer-core's WebDriver BiDi: the page is page.mjs's CoursePage (the
// same watch before the page's script, the same waits), with keys as W3C key actions in
// place of DevTools key events.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {findOnPath} from './browser.mjs';
import {CoursePage, composeInPage, keysOf, pageUrl, watch} from './page.mjs';
import {w3cActions, w3cPressable} from './w3c-keys.mjs';

export async function launchFirefox() {
  const profile = mkdtempSync(join(tmpdir(), 'course-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findOnPath(['firefox-esr', 'firefox'], 'COURSE_FIREFOX'),
    headless: true,
    userDataDir: profile,
    // Nothing that reaches out to the network by itself.
    extraPrefsFirefox: {
      'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
      'media.autoplay.default': 1,
    },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  };
  return browser;
}

export class FirefoxPage extends CoursePage {
  static async open(browser, program, {fakeAudio = false, audio = fakeAudio, viewport = {width: 1024, height: 800},
    before, base} = {}) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(watch, audio);
    if (before) await page.evaluateOnNewDocument(before);
    await page.goto(pageUrl(program, base));
    return new FirefoxPage(page, null, errors);
  }

  static canPress(press) { return w3cPressable(press); }


  async press(press) {
    await this.keys(w3cActions([press]));
  }

  async pressTokens(list) {
    await this.keys(w3cActions(list.flatMap((t) => keysOf(t))));
  }

  // puppeteer's keyboard passes a single code point on as the W3C key value.
  async keys(actions) {
    for (const a of actions) {
      if (a.type === 'keyDown') await this.page.keyboard.down(a.value);
      else await this.page.keyboard.up(a.value);
    }
  }

  async compose(updates, commit) {
    await this.page.evaluate(composeInPage, updates, commit);
  }
}
