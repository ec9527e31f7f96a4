// paint.js without a browser: a first frame by cells (tools/first_page/cells.hpp) of every
// kind of cell the format has, with two-byte tile numbers and a run of blank cells longer
// than one byte counts, painted on a stand-in canvas and held against the frame it stands for.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {runInNewContext} from 'node:vm';

const kSource = readFileSync(new URL('../../platform/web/paint.js', import.meta.url), 'utf8');
const kWidth = 640;
const kHeight = 350;

// Paints `cells` as the page does; returns the canvas's pixels (RGBA) and what paint.js left.
function paint(cells) {
  const canvas = {
    width: kWidth, height: kHeight, dataset: {},
    getContext: () => ({
      createImageData: (w, h) => ({data: new Uint8ClampedArray(w * h * 4)}),
      putImageData: (image) => { canvas.pixels = image.data; },
    }),
  };
  const source = {text: Buffer.from(cells).toString('base64'), remove: () => { source.removed = true; }};
  const document = {getElementById: (id) => ({first: source, screen: canvas})[id]};
  runInNewContext(kSource, {document, atob, Uint8Array, Uint32Array});
  return {canvas, source};
}

test('every kind of cell paints the pixels it stands for', () => {
  const rgb = (c) => [c * 16, 255 - c * 8, c * 3];
  const bytes = [];
  for (let c = 0; c < 16; ++c) bytes.push(...rgb(c));
  const common = 1;
  bytes.push(common, 1, 2, 0);  // two-byte tile numbers; two tiles
  bytes.push(...Array(14).fill(0x80), ...Array(14).fill(0xff));  // the left column; the whole cell
  const raw = Array.from({length: 56}, (_, i) => (i * 37) & 0xff);
  bytes.push(
      0x00,  // cell 0 blank
      0x80, 5 << 4 | common, 1, 0,  // cell 1: colour 5 all over
      0xff, ...raw,  // cell 2: two pixels a byte
      0x80, 7 << 4 | 3, 0, 0,  // cell 3: colour 7 at the left, 3 elsewhere
      0x7f,  // cells 4..131 blank
      0x80, 9 << 4 | common, 0, 0);  // cell 132: colour 9 at the left; the rest of the frame blank

  // The frame it stands for, drawn plainly.
  const frame = new Uint8Array(kWidth * kHeight).fill(common);
  const cell = (n, colourAt) => {
    for (let y = 0; y < 14; ++y) {
      for (let x = 0; x < 8; ++x) frame[(Math.floor(n / 80) * 14 + y) * kWidth + n % 80 * 8 + x] = colourAt(x, y);
    }
  };
  cell(1, () => 5);
  cell(2, (x, y) => (x % 2 ? raw[y * 4 + x / 2 - 0.5] & 15 : raw[y * 4 + x / 2] >> 4));
  cell(3, (x) => (x === 0 ? 7 : 3));
  cell(132, (x) => (x === 0 ? 9 : common));

  const {canvas, source} = paint(bytes);
  const expected = new Uint8ClampedArray(kWidth * kHeight * 4);
  frame.forEach((c, i) => expected.set([...rgb(c), 255], 4 * i));
  assert.deepEqual(canvas.pixels, expected);
  assert.deepEqual({...canvas.dataset}, {state: 'starting', frames: 1}, 'counted as the first frame');
  assert.ok(source.removed, 'the cells leave the page once painted');
});
