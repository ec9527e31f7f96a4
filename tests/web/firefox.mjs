// Headless Firefox through puppeteer-core's WebDriver BiDi: the page is opened as Chromium's
// is (page.mjs's openPuppeteer), keys go in as W3C key actions, and an input method's
// composition as the events the browser would fire (the protocol has none).
import puppeteer from 'puppeteer-core';
import {composeInPage} from './in-page.mjs';
import {w3cActions, w3cPressable} from './keys.mjs';
import {findFirefox, kQuietFirefox, withProfile} from './launch.mjs';
import {CoursePage, openPuppeteer} from './page.mjs';

export function launchFirefox() {
  return withProfile('firefox', (userDataDir) => puppeteer.launch({browser: 'firefox', executablePath: findFirefox(),
    headless: true, userDataDir, extraPrefsFirefox: {...kQuietFirefox, 'media.autoplay.default': 1}}));
}

export class FirefoxPage extends CoursePage {
  // No touch screen: the protocol has no such emulation.
  static async open(browser, program, options) {
    const {page, errors, loaded} = await openPuppeteer(browser, program, {...options, touch: false});
    return Object.assign(new FirefoxPage(page, errors), {loaded});
  }

  static async attach(page) {
    return new FirefoxPage(page, []);
  }

  static canPress(press) { return w3cPressable(press); }

  // puppeteer's keyboard passes a single code point on as the W3C key value.
  async press(press) {
    for (const a of w3cActions([press])) {
      if (a.type === 'keyDown') await this.page.keyboard.down(a.value);
      else await this.page.keyboard.up(a.value);
    }
  }

  async compose(updates, commit) {
    await this.page.evaluate(composeInPage, updates, commit);
  }
}
