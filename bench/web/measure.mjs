// The browser pages' figures: page size (raw and gzip), navigation start to the first frame
// on the canvas, key to frame on the canvas, and timers run while waiting, in headless
// Chromium. Prints one Markdown table.
//   node bench/web/measure.mjs SITE_DIR [--runs N] [--wait S]
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {cpus} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';
import {findChromium, launch} from '../../tests/web/browser.mjs';
import {CoursePage} from '../../tests/web/page.mjs';
import {tokens} from '../../tests/web/replay.mjs';
import {gaslaws, heatcap, joinKeys} from '../../tests/web/scripts.mjs';

const args = process.argv.slice(2);
const site = args[0];
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at > 0 ? Number(args[at + 1]) : fallback;
};
const runs = option('--runs', 10);
const waitSeconds = option('--wait', 10);
process.env.COURSE_WEB_DIR = site;

// Page-side clocks: when each frame was counted, and when each key came in.
function clocks() {
  window.__bench = {frames: [], keys: []};
  new MutationObserver(() => window.__bench.frames.push(performance.now()))
      .observe(document, {subtree: true, attributes: true, attributeFilter: ['data-frames']});
  addEventListener('keydown', (e) => window.__bench.keys.push(e.timeStamp), true);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

const kPaths = {
  gaslaws: joinKeys(gaslaws.toEndScreen),
  heatcap: joinKeys(heatcap.toEndScreen),
  // Its four pages five times over: ESC at the back prompt of page 4 starts it again.
  firstlaw: '<Enter> <Enter> <Enter> <Esc> '.repeat(5),
};

const rows = [];
const row = (what, figure, value, unit, target, met) => rows.push([what, figure, value, unit, target, met]);

for (const program of Object.keys(kPaths)) {
  const html = readFileSync(join(site, `${program}.html`));
  const raw = html.length / 1024;
  const gz = gzipSync(html, {level: 9}).length / 1024;
  row('page size', `${program}.html, one file (gzip -9: ${gz.toFixed(1)} KB)`, raw.toFixed(1), 'KB', '<= 200 KB',
      raw <= 200 ? 'met' : 'MISSED');
}

const browser = await launch();
for (const program of Object.keys(kPaths)) {
  const firsts = [];
  for (let r = 0; r < runs; ++r) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(clocks);
    await page.goto(pathToFileURL(join(site, `${program}.html`)).href);
    await page.waitForFunction(() => window.__bench.frames.length > 0, {polling: 'mutation'});
    firsts.push(await page.evaluate(() => window.__bench.frames[0]));
    await page.close();
  }
  row('first frame', `${program}: navigation start -> first frame on the canvas, median of ${runs} loads ` +
      `(min ${Math.min(...firsts).toFixed(1)}, max ${Math.max(...firsts).toFixed(1)})`, median(firsts).toFixed(1), 'ms',
  '<= 100 ms', median(firsts) <= 100 ? 'met' : 'MISSED');

  // Key to frame: each key of the right-answer path, pressed once the page waits. The text
  // layer is on, as always; only the tests' copy of it at each frame is left out.
  const page = await CoursePage.open(browser, program, {text: false});
  await page.evaluate(clocks);
  await page.frame(1);
  const delays = [];
  for (const token of tokens(kPaths[program])) {
    for (const key of Array.from(token.startsWith('<') ? [token] : token)) {
      const before = await page.evaluate(() => [window.__bench.keys.length, window.__bench.frames.length]);
      await page.pressToken(key);
      // The first frame after the key (a pause's, if the key starts one), then on to the next prompt.
      await page.page.waitForFunction((f) => window.__bench.frames.length > f &&
          document.getElementById('screen').dataset.state === 'waiting', {polling: 'mutation'}, before[1]);
      const [down, shown] = await page.evaluate(([k, f]) => [window.__bench.keys[k], window.__bench.frames[f]], before);
      delays.push(shown - down);
    }
  }
  row('key to frame', `${program}: keydown -> frame on the canvas, ${delays.length} keys (p90 ` +
      `${quantile(delays, 0.9).toFixed(2)}, max ${Math.max(...delays).toFixed(2)} ms)`, median(delays).toFixed(2), 'ms',
  '<= 5 ms', median(delays) <= 5 ? 'met' : 'MISSED');

  // Waiting: timers, intervals and animation frames asked for while the page waits.
  await page.evaluate(() => { window.__course.timers = 0; });
  await new Promise((resolve) => setTimeout(resolve, waitSeconds * 1000));
  const timers = await page.evaluate(() => window.__course.timers);
  row('waiting', `${program}: timers, intervals and animation frames asked for in ${waitSeconds} s at the last prompt`,
      String(timers), 'count', '0', timers === 0 ? 'met' : 'MISSED');
  await page.close();
}
await browser.close();

const chromium = execFileSync(findChromium(), ['--version'], {stdio: ['ignore', 'pipe', 'ignore']}).toString().trim();
const kernel = readFileSync('/proc/version', 'utf8').split(' ')[2];
const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`${chromium}, headless; Linux ${kernel}; ${cpus().length} logical processors; load average ${load}\n`);
const header = ['What', 'Figure', 'Median', 'Unit', 'Target', 'Verdict'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (cells) => `| ${cells.map((c, i) => String(c).padEnd(widths[i])).join(' | ')} |`;
console.log(line(header));
console.log(`|${widths.map((w) => '-'.repeat(w + 2)).join('|')}|`);
for (const r of rows) console.log(line(r));
