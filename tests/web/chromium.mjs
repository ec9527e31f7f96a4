// Headless Chromium through the DevTools protocol (puppeteer-core): keys go in as the
// browser's own key events, an input method's composition through its own input method
// support, and the viewport, touch and the device pixel ratio are all the driver's.
import puppeteer from 'puppeteer-core';
import {chromiumArgs, findChromium, withProfile} from './launch.mjs';
import {CoursePage, openPuppeteer} from './page.mjs';

export function launchChromium() {
  return withProfile('chromium', (profile) => puppeteer.launch({executablePath: findChromium(), headless: true, pipe: true,
    args: chromiumArgs(profile, '--headless', '--autoplay-policy=user-gesture-required')}));
}

export class ChromiumPage extends CoursePage {
  static async open(browser, program, options) {
    const {page, errors, extra: cdp, loaded} = await openPuppeteer(browser, program, options, (p) => p.createCDPSession());
    return Object.assign(new ChromiumPage(page, errors, cdp), {loaded});
  }

  // A page of puppeteer's opened otherwise (the SCORM host's).
  static async attach(page) {
    return new ChromiumPage(page, [], await page.createCDPSession());
  }

  constructor(page, errors, cdp) {
    super(page, errors);
    this.cdp = cdp;
  }

  // keydown (with its character, if any) and keyup; the protocol sends any key event.
  async press({key, code, keyCode = 0, text, modifiers = 0, autoRepeat = false}) {
    const common = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers};
    await this.cdp.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text,
      autoRepeat, ...common});
    if (!autoRepeat) await this.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
  }

  // All of them sent at once.
  async pressTokens(list) {
    await Promise.all(list.map((t) => this.pressToken(t)));
  }

  async compose(updates, commit) {
    for (const text of updates) {
      await this.cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
    }
    await this.cdp.send('Input.insertText', {text: commit});
  }
}
