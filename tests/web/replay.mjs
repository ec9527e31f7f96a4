// What course-replay shows for a key script: its events and its frames (palette PNGs read
// back to RGB), the reference every page test compares the canvas with.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import pngjs from 'pngjs';

const {PNG} = pngjs;

export const kWidth = 640;
export const kHeight = 350;

function replayBinary() {
  const path = process.env.COURSE_REPLAY;
  if (!path) throw new Error('COURSE_REPLAY must name the course-replay binary (scripts/test-web.sh sets it)');
  return path;
}

// The key tokens of a script, as course-replay reads them.
export function tokens(script) {
  return script.split('\n').map((line) => line.replace(/#.*/, '')).join(' ').split(/\s+/).filter(Boolean);
}

// Runs course-replay; returns {events: [lines], frames: [RGB Uint8Array per frame],
// texts: [the screen's text per frame, in the spoken form a screen reader gets],
// news: [what the page announces at each frame, in the same form]}.
export function replay(program, script) {
  const dir = mkdtempSync(join(tmpdir(), 'course-replay-'));
  try {
    writeFileSync(join(dir, 'keys.txt'), script);
    execFileSync(replayBinary(), ['--spoken', program, join(dir, 'keys.txt'), join(dir, 'out')]);
    const events = readFileSync(join(dir, 'out', 'events.txt'), 'utf8').trimEnd().split('\n');
    const files = readdirSync(join(dir, 'out')).sort();
    // The frames' files only: NNNNNN.png and NNNNNN.spoken.txt, not events.txt.
    const read = (ext) => files.filter((f) => /^\d+\./.test(f) && f.endsWith(ext)).map((f) => readFileSync(join(dir, 'out', f)));
    return {events, frames: read('.png').map(paletteRgb), texts: read('.spoken.txt').map((t) => t.toString('utf8')),
      news: read('.news.txt').map((t) => t.toString('utf8'))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The RGB pixels of an 8-bit palette PNG (what course-replay writes) or of an RGB or RGBA
// one (a screenshot); {width, height, rgb}.
export function decodePng(png) {
  const {width, height, data} = PNG.sync.read(png);  // RGBA, whatever the file's colour type
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i) rgb.set(data.subarray(i * 4, i * 4 + 3), i * 3);
  return {width, height, rgb};
}

export function paletteRgb(png) {
  return decodePng(png).rgb;
}

// An RGB picture as a PNG file, to look at when a comparison fails.
export function writeRgbPng(path, rgb, width = kWidth, height = kHeight) {
  const data = Buffer.from(rgb.buffer, rgb.byteOffset, width * height * 3);
  writeFileSync(path, PNG.sync.write({width, height, data}, {colorType: 2, inputColorType: 2, inputHasAlpha: false}));
}
