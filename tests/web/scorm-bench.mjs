// The figures of a slow platform (docs/benchmarks.md): gaslaws' package in the stand-in
// platform's frame, in Chromium, with each Commit blocking 1.5 s and with every call blocking
// 1 s; the keys of the way to the first task and through it, one at a time once the page has
// counted the frame of the key before: at once (a fast typist), and 1.2 s after that frame (a
// student who pauses before every key, so that the page's calls may begin between any two).
// Per run: the slowest key from its keydown (the event's own time stamp) to its frame on the
// canvas, and the longest task of the page (the Long Tasks API: the longest time the page did
// not answer).
//   COURSE_WEB_DIR=build/web node tests/web/scorm-bench.mjs [VERSION]
import {launchEngine} from './engines.mjs';
import {Tab, startPlatform} from './scorm-host.mjs';
import {gaslaws, joinKeys} from './scripts.mjs';

const version = process.argv[2] || '1.2';
const kKeys = joinKeys(gaslaws.kThroughTheory, gaslaws.kRightChoice, gaslaws.kRightSet, gaslaws.kNext);

function watchKeys() {
  const w = window;
  w.benchKeys = [];
  w.benchFrames = [];
  w.benchLongest = 0;
  addEventListener('keydown', (e) => w.benchKeys.push(e.timeStamp), true);
  new MutationObserver(() => w.benchFrames.push(performance.now()))
      .observe(document.getElementById('screen'), {attributes: true, attributeFilter: ['data-frames']});
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) w.benchLongest = Math.max(w.benchLongest, e.duration);
  }).observe({entryTypes: ['longtask']});
}

const platform = await startPlatform();
const engine = await launchEngine('chromium');
try {
  for (const [block, ms, pause] of [['commit', 1500, 0], ['commit', 1500, 1200], ['all', 1000, 0], ['all', 1000, 1200]]) {
    const tab = await Tab.open(engine, platform.hostUrl(version, platform.launchUrl('gaslaws', version),
        {session: `bench-${block}-${pause}`, block, ms}));
    await tab.focusCourse();
    await tab.course(watchKeys);
    let slowest = 0;
    for (const token of kKeys.split(' ')) {
      const before = await tab.course(() => window.benchFrames.length);
      await new Promise((resolve) => setTimeout(resolve, pause));
      await tab.press(token);
      await tab.untilCourse('the frame', (n) => window.benchFrames.length > n, [before], 120000);
      const [key, frame] = await tab.course(() => [window.benchKeys.at(-1), window.benchFrames.at(-1)]);
      slowest = Math.max(slowest, frame - key);
    }
    // The batches the last keys started, to their end.
    await tab.until('the last commit', () => {
      const calls = window.platformCalls;
      return calls.length && /Commit$/.test(calls.at(-1).name);
    }, [], 120000);
    await new Promise((resolve) => setTimeout(resolve, ms * 3));
    const longest = await tab.course(() => window.benchLongest);
    console.log(`${version} ${block} blocks ${ms} ms, keys ${pause} ms after the frame: ${kKeys.split(' ').length} keys, slowest key to frame ` +
        `${(slowest / 1000).toFixed(2)} s, longest task ${(longest / 1000).toFixed(2)} s`);
    await tab.close();
  }
} finally {
  await engine.close();
  await platform.close();
}
