// The page's own inflater, for engines without DecompressionStream, against node's zlib: the
// program's script, empty and tiny inputs, long repeats, incompressible bytes, every block
// kind (stored, fixed and dynamic codes).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {constants, gzipSync} from 'node:zlib';

const kSource = readFileSync(new URL('../../platform/web/inflate.js', import.meta.url), 'utf8');
const CourseInflate = new Function(`${kSource}\nreturn CourseInflate;`)();

test('gunzip gives back what zlib packed, whatever the block kinds', () => {
  let seed = 1;
  const noise = Buffer.alloc(70000).map(() => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
  const inputs = {
    script: readFileSync(new URL('../../platform/web/scorm.mjs', import.meta.url)),
    empty: Buffer.alloc(0),
    one: Buffer.from('a'),
    repeats: Buffer.from('P·V = n·mм·R·T '.repeat(5000)),
    noise,
  };
  const packings = {best: {level: 9}, fast: {level: 1}, stored: {level: 0}, fixed: {strategy: constants.Z_FIXED}};
  for (const [what, input] of Object.entries(inputs)) {
    for (const [how, options] of Object.entries(packings)) {
      const out = Buffer.from(CourseInflate.gunzip(new Uint8Array(gzipSync(input, options))));
      assert.ok(out.equals(input), `${what}, ${how}`);
    }
  }
});
