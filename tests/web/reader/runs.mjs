// The screen-reader tests of one engine, declared once for each: every run of kRuns walked
// with Orca listening, each wait checked against course-replay: every line heard, once, in
// reading order, nothing cut off, each typed character echoed once. What was heard goes to
// COURSE_READER_OUTPUT (if set) for docs/benchmarks.md.
import assert from 'node:assert/strict';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {kRuns} from '../scripts.mjs';
import {startDesktop} from './desktop.mjs';
import {launchListened} from './listen.mjs';
import {faults, readFromTop, walk} from './walk.mjs';

export function listenedRuns(engine) {
  describe(`${engine} with Orca`, () => {
    let desktop;
    let browser;
    before(async () => {
      desktop = await startDesktop();
      browser = await launchListened(engine, desktop);
    });
    after(async () => {
      await browser?.close().catch(() => {});
      await desktop?.stop();
    });
    for (const {program, name, script} of kRuns) {
      test(`${program} ${name}: every line heard once, in order`, async () => {
        const steps = await walk(desktop, browser, program, script);
        const out = process.env.COURSE_READER_OUTPUT;
        if (out) {
          mkdirSync(out, {recursive: true});
          writeFileSync(join(out, `${engine}-${program}-${name}.json`), JSON.stringify(steps, null, 1));
        }
        assert.deepEqual(faults(steps), []);
      });
    }
    // The live region's copy of the page must not be read a second time after the layer, and
    // the next page comes whole after the reading.
    test('the page read from the top in browse mode, all at once and line by line: every line once, in order', async () => {
      const read = await readFromTop(desktop, browser, 'gaslaws', '<Enter>');
      const wrong = (lines) => lines.filter((l) => l.count !== 1 || !l.inOrder)
          .map((l) => `${l.count !== 1 ? `heard ${l.count} times` : 'out of order'}: ${l.line}`);
      const readings = {'say-all': [read.lines, read.all], 'line by line': [read.byLines, read.byLine], 'after ENTER': [read.next, read.after]};
      assert.deepEqual(Object.entries(readings).flatMap(([how, [lines]]) => wrong(lines).map((w) => `${how}: ${w}`)), [],
          Object.entries(readings).map(([how, [, said]]) => `${how}:\n${said}`).join('\n\n'));
    });
  });
}
