// The screen-reader figures of docs/benchmarks.md from the walks scripts/test-reader.sh
// wrote (COURSE_READER_OUTPUT=DIR): per browser, from the key to the start of the page's
// speech after a page turn (median and slowest), and the share of announced lines heard
// once and in reading order.
//   node bench/web/reader-figures.mjs DIR...     (one DIR per run)
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';

const per = {};
for (const dir of process.argv.slice(2)) {
  for (const file of readdirSync(dir).filter((f) => f.endsWith('.json'))) {
    const engine = file.split('-')[0];
    const e = (per[engine] ??= {turns: [], lines: 0, good: 0, walks: 0, runs: new Set()});
    e.walks += 1;
    e.runs.add(dir);
    for (const step of JSON.parse(readFileSync(join(dir, file), 'utf8'))) {
      for (const l of step.lines) {
        e.lines += 1;
        if (l.count === 1 && l.inOrder) e.good += 1;
      }
      // A page turn: a key that brought a whole page (its heading first).
      const turn = step.token !== null && step.expected.length > 3;
      if (turn) e.turns.push(step.firstAt === null ? Infinity : step.firstAt - step.keyAt);
    }
  }
}
const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
console.log('| browser | runs | walks | page turns | key to speech, median | slowest | lines heard once, in order |');
console.log('|---|---|---|---|---|---|---|');
for (const [engine, e] of Object.entries(per)) {
  const heard = e.turns.filter(Number.isFinite);
  const lost = e.turns.length - heard.length;
  console.log(`| ${engine} | ${e.runs.size} | ${e.walks} | ${e.turns.length}${lost ? ` (${lost} never heard)` : ''} | ${median(heard)} ms | ` +
    `${Math.max(...heard)} ms | ${e.good} of ${e.lines} (${(100 * e.good / e.lines).toFixed(1)} %) |`);
}
