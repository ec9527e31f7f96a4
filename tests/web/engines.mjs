// The three engines the pages are proven in, each with its driver: Chromium through the
// DevTools protocol, Firefox through WebDriver BiDi, WebKit through W3C WebDriver. A test is
// written once inside eachEngine and runs in every engine of COURSE_ENGINES (a comma list;
// all three by default).
import {after, before, describe} from 'node:test';
import {launch} from './browser.mjs';
import {FirefoxPage, launchFirefox} from './firefox.mjs';
import {CoursePage} from './page.mjs';
import {WebKitPage, launchWebKit} from './webdriver.mjs';

const kDrivers = {
  chromium: {launch, Page: CoursePage},
  firefox: {launch: launchFirefox, Page: FirefoxPage},
  webkit: {launch: launchWebKit, Page: WebKitPage},
};

export const kEngines = (process.env.COURSE_ENGINES || 'chromium,firefox,webkit').split(',').filter(Boolean);
for (const name of kEngines) {
  if (!(name in kDrivers)) throw new Error(`COURSE_ENGINES: no engine "${name}" (${Object.keys(kDrivers)})`);
}

// What the tests and the benchmark use of an engine; browser() is its running browser.
function engineOf(name, browser) {
  const {Page} = kDrivers[name];
  return {
    name,
    open: (program, options) => Page.open(browser(), program, options),
    canPress: (press) => Page.canPress(press),
    hasViewport: Page.hasViewport,
    version: () => browser().version(),
    close: () => browser().close(),
  };
}

// An engine started: {name, open(program, options), canPress, hasViewport, version(), close()}.
export async function launchEngine(name) {
  const browser = await kDrivers[name].launch();
  return engineOf(name, () => browser);
}

// body(engine) declares the tests; engine.open(program, options) opens a page (CoursePage's
// options; touch and viewport only where the driver has them), engine.name names it,
// engine.canPress(press) says whether its driver can send a key press, engine.hasViewport
// whether it can set the viewport and the device pixel ratio (page.page.setViewport).
export function eachEngine(body) {
  for (const name of kEngines) {
    describe(name, () => {
      let browser;
      before(async () => { browser = await kDrivers[name].launch(); });
      after(async () => { await browser?.close(); });
      body(engineOf(name, () => browser));
    });
  }
}
