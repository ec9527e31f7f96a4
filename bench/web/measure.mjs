// The browser pages' figures, per engine side by side (Chromium, Firefox, WebKit; those of
// COURSE_ENGINES): page size (raw and gzip), navigation start to the first frame on the
// canvas (and the same for a bare page that draws one frame, the engine's own floor), key to
// frame on the canvas for every key of each main path, and timers run while waiting. Prints
// one Markdown table.
//   node bench/web/measure.mjs SITE_DIR [--runs N] [--wait S]
import {copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {cpus, tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {kEngines, launchEngine} from '../../tests/web/engines.mjs';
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
const kPrograms = ['gaslaws', 'heatcap', 'firstlaw'];

// The site beside a bare page: a canvas of the same size, one frame put on it, counted as
// the course counts its frames.
const dir = mkdtempSync(join(tmpdir(), 'course-bench-'));
for (const p of kPrograms) copyFileSync(join(site, `${p}.html`), join(dir, `${p}.html`));
writeFileSync(join(dir, 'bare.html'), `<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><title>bare</title></head>
<body><canvas id="screen" width="640" height="350" data-frames="0"></canvas>
<script>
var canvas = document.getElementById('screen');
var image = canvas.getContext('2d', {alpha: false}).createImageData(640, 350);
new Uint32Array(image.data.buffer).fill(0xffaa0000);
canvas.getContext('2d').putImageData(image, 0, 0);
canvas.dataset.frames = 1;
</script></body></html>
`);
process.env.COURSE_WEB_DIR = dir;

// Page-side clocks: when each frame was counted, when each key came in, and when the first
// frame was on the canvas: as its putImageData returned. A mutation observer sees the count
// only at the engine's next microtask checkpoint, which WebKit holds back during parsing
// until after the parser's next script.
function clocks() {
  window.__bench = {frames: [], keys: [], ready: null, put: null};
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    if (window.__bench.put === null && this.canvas.id === 'screen') window.__bench.put = performance.now();
  };
  new MutationObserver(() => window.__bench.frames.push(performance.now()))
      .observe(document, {subtree: true, attributes: true, attributeFilter: ['data-frames']});
  // When the program first waits for a key: from then on it answers one.
  new MutationObserver((records) => {
    if (window.__bench.ready === null && records.some((r) => r.target.dataset.state === 'waiting')) {
      window.__bench.ready = performance.now();
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-state']});
  addEventListener('keydown', (e) => window.__bench.keys.push(e.timeStamp), true);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
// How many keys took over 16 ms, and which of the path they were (counted from 1).
const slow = (delays) => {
  const over = delays.flatMap((d, i) => (d > 16 ? [`#${i + 1}`] : []));
  return over.length ? `${over.length}: ${over.slice(0, 4).join(' ')}${over.length > 4 ? ' ...' : ''}` : '0';
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];

const kPaths = {
  gaslaws: joinKeys(gaslaws.toEndScreen),
  heatcap: joinKeys(heatcap.toEndScreen),
  // Its four pages five times over: ESC at the back prompt of page 4 starts it again.
  firstlaw: '<Enter> <Enter> <Enter> <Esc> '.repeat(5),
};

// rows: [what, figure, {engine: value}, unit, target, met(values)]
const rows = [];
for (const program of kPrograms) {
  const html = readFileSync(join(site, `${program}.html`));
  const raw = html.length / 1024;
  const gz = gzipSync(html, {level: 9}).length / 1024;
  const all = Object.fromEntries(kEngines.map((e) => [e, raw.toFixed(1)]));
  rows.push(['page size', `${program}.html, one file (gzip -9: ${gz.toFixed(1)} KB)`, all, 'KB', '<= 200 KB',
    raw <= 200]);
}

// Per load: the first frame, the browser's first paint (where the engine reports it), and
// from the first frame until the program waits for a key (the bare page has no program). The
// pages are loaded in turn, so that a page and the bare page it is held against see the
// machine alike, however its load changes during the run.
async function firstFrames(engine, pages) {
  const out = Object.fromEntries(pages.map((p) => [p, {firsts: [], paints: [], answers: []}]));
  for (let r = 0; r < runs; ++r) {
    for (const program of pages) {
      const page = await engine.open(program, {before: clocks});
      await page.page.waitForFunction((bare) => window.__bench.frames.length > 0 && (bare || window.__bench.ready !== null),
          {polling: 'mutation'}, program === 'bare');
      const [first, paint, ready] = await page.evaluate(() => [window.__bench.put,
        performance.getEntriesByType('paint').find((e) => e.name === 'first-paint' || e.name === 'first-contentful-paint')?.startTime,
        window.__bench.ready]);
      out[program].firsts.push(first);
      if (paint !== undefined) out[program].paints.push(paint);
      if (ready !== null) out[program].answers.push(ready - first);
      await page.close();
    }
  }
  return out;
}

// Each key of the path, pressed once the page waits: from the keydown's timeStamp to the
// first frame after it (a pause's, if the key starts one), then on to the next prompt. The
// text layer is on, as always; only the tests' copy of it at each frame is left out.
async function keyDelays(engine, program) {
  const page = await engine.open(program, {before: clocks, text: false});
  await page.frame(1);
  const delays = [];
  for (const token of tokens(kPaths[program])) {
    for (const key of Array.from(token.startsWith('<') ? [token] : token)) {
      const before = await page.evaluate(() => [window.__bench.keys.length, window.__bench.frames.length]);
      await page.pressToken(key);
      await page.page.waitForFunction((f) => window.__bench.frames.length > f &&
          document.getElementById('screen').dataset.state === 'waiting', {polling: 'mutation'}, before[1]);
      const [down, shown] = await page.evaluate(([k, f]) => [window.__bench.keys[k], window.__bench.frames[f]], before);
      delays.push(shown - down);
    }
  }
  // Waiting: timers, intervals and animation frames asked for while the page waits.
  // Counted in the page a second at a time (a WebDriver command may last 10 s at most).
  let timers = 0;
  for (let s = 0; s < waitSeconds; ++s) timers += await page.evaluate(() => window.__course.timersDuring(1000));
  await page.close();
  return {delays, timers};
}

const versions = [];
const results = {};  // engine -> program -> {firsts, paints, answers, bare, delays, timers}
try {
  for (const name of kEngines) {
    const engine = await launchEngine(name);
    try {
      versions.push(await engine.version());
      results[name] = {};
      for (const program of kPrograms) {
        const {[program]: frames, bare} = await firstFrames(engine, [program, 'bare']);
        results[name][program] = {...frames, bare: median(bare.firsts), ...await keyDelays(engine, program)};
      }
    } finally {
      await engine.close();
    }
  }
} finally {
  rmSync(dir, {recursive: true, force: true});  // the site's copy and the bare page
}

const each = (f) => Object.fromEntries(kEngines.map((e) => [e, f(results[e], e)]));
rows.push(['first frame', `bare page: one frame put on a canvas, median of ${runs} loads beside each page in turn`,
  each((r) => kPrograms.map((p) => r[p].bare.toFixed(1)).join(' / ')), 'ms', '', null]);
for (const program of kPrograms) {
  const of = (r) => r[program];
  rows.push(['first frame', `${program}: navigation start -> first frame on the canvas, median of ${runs} loads`,
    each((r) => `${median(of(r).firsts).toFixed(1)} (${(median(of(r).firsts) / of(r).bare).toFixed(2)} x bare)`), 'ms',
    '<= 1.25 x bare', kEngines.every((e) => median(of(results[e]).firsts) <= 1.25 * of(results[e]).bare)]);
  rows.push(['first paint', `${program}: navigation start -> the browser's first paint, median`,
    each((r) => (of(r).paints.length ? median(of(r).paints).toFixed(1) : 'not reported')), 'ms', '', null]);
  rows.push(['first key', `${program}: first frame -> the program waits for a key, median (slowest)`,
    each((r) => `${median(of(r).answers).toFixed(1)} (${Math.max(...of(r).answers).toFixed(1)})`), 'ms', '', null]);
  rows.push(['key to frame', `${program}: keydown -> frame on the canvas, every key of the path: max (median)`,
    each((r) => `${Math.max(...of(r).delays).toFixed(1)} (${median(of(r).delays).toFixed(1)})`), 'ms',
    '<= 16 ms each', kEngines.every((e) => Math.max(...of(results[e]).delays) <= 16)]);
  rows.push(['key to frame', `${program}: keys of the path, keys over 16 ms (which)`,
    each((r) => `${of(r).delays.length}, ${slow(of(r).delays)} (p90 ${quantile(of(r).delays, 0.9).toFixed(1)})`),
    'keys', '0 over', kEngines.every((e) => of(results[e]).delays.every((d) => d <= 16))]);
  rows.push(['waiting', `${program}: timers, intervals and animation frames asked for in ${waitSeconds} s at the last prompt`,
    each((r) => String(of(r).timers)), 'count', '0', kEngines.every((e) => of(results[e]).timers === 0)]);
}

const kernel = readFileSync('/proc/version', 'utf8').split(' ')[2];
const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`${versions.join('; ')}; Linux ${kernel}; ${cpus().length} logical processors; load average ${load}\n`);
const header = ['What', 'Figure', ...kEngines, 'Unit', 'Target', 'Verdict'];
const table = rows.map(([what, figure, values, unit, target, met]) =>
  [what, figure, ...kEngines.map((e) => values[e]), unit, target, met === null ? '' : met ? 'met' : 'MISSED']);
const widths = header.map((h, i) => Math.max(h.length, ...table.map((r) => String(r[i]).length)));
const line = (cells) => `| ${cells.map((c, i) => String(c).padEnd(widths[i])).join(' | ')} |`;
console.log(line(header));
console.log(`|${widths.map((w) => '-'.repeat(w + 2)).join('|')}|`);
for (const r of table) console.log(line(r));
