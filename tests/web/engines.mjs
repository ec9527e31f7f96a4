// The three engines the pages are proven in, each with its driver: Chromium through the
// DevTools protocol, Firefox through WebDriver BiDi, WebKit through W3C WebDriver. A test is
// written once inside eachEngine and runs in every engine of COURSE_ENGINES (a comma list;
// all three by default); a test that an engine cannot run says so with node:test's skip.
import {after, before, describe, test as nodeTest} from 'node:test';
import {ChromiumPage, launchChromium} from './chromium.mjs';
import {FirefoxPage, launchFirefox} from './firefox.mjs';
import {WebKitPage, launchWebKit} from './webkit.mjs';

const kDrivers = {
  chromium: {launch: launchChromium, Page: ChromiumPage},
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
    browser,
    open: (program, options) => Page.open(browser(), program, options),
    // A CoursePage over the driver's tab of a page opened otherwise (the SCORM host's).
    attach: (tab) => Page.attach(tab),
    canPress: (press) => Page.canPress(press),
    hasViewport: Page.hasViewport,
    version: () => browser().version(),
    close: () => browser().close(),
  };
}

// An engine started: {name, browser(), open(program, options), attach(tab), canPress,
// hasViewport, version(), close()}; `options` are its driver's launch's.
export async function launchEngine(name, options) {
  const browser = await kDrivers[name].launch(options);
  return engineOf(name, () => browser);
}

// body(engine) declares the tests of one engine, which share its one browser: engine.open(
// program, options) opens a page (page.mjs's pageOptions), engine.name names it,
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

// What the harness loses now and then on a busy machine, through no fault of the page's,
// each with what the run's log says of it. MiniBrowser's web process crashes, in whatever
// test runs then (early in tests with the course in a platform's frame, so far): its driver
// deletes the session, and webkit.mjs starts a new one for the next page. WebKitWebDriver
// fails a key press where the page cannot count its keys (webkit.mjs's press): the test no
// longer knows what it typed. A test so lost runs once more, from its start, with the loss in
// the run's log; losing it again fails the test. Every other failure counts the first time.
const kLosses = [
  [/invalid session id: session deleted because of page crash or hang/, 'the browser lost the page'],
  [/the page cannot tell whether it arrived/, 'the driver lost a key press'],
];

// node:test's test, for the tests of eachEngine's bodies.
export function test(name, options, fn) {
  if (typeof options === 'function') [options, fn] = [{}, options];
  return nodeTest(name, options, async (t) => {
    try {
      return await fn(t);
    } catch (e) {
      const loss = kLosses.find(([pattern]) => pattern.test(e?.message ?? ''));
      if (!loss) throw e;
      t.diagnostic(`${loss[1]} (${e.message}); the test runs once more`);
      return fn(t);
    }
  });
}
