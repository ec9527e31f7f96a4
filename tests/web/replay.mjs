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
// texts: [the screen's text per frame, every character shown], spoken: [the text layer per
// frame in spoken form, as a screen reader gets it], news: [what is announced at each frame's
// wait, in spoken form]}.
export function replay(program, script) {
  const dir = mkdtempSync(join(tmpdir(), 'course-replay-'));
  try {
    writeFileSync(join(dir, 'keys.txt'), script);
    execFileSync(replayBinary(), ['--text', '--spoken', program, join(dir, 'keys.txt'), join(dir, 'out')]);
    const events = readFileSync(join(dir, 'out', 'events.txt'), 'utf8').trimEnd().split('\n');
    const files = readdirSync(join(dir, 'out')).sort();
    // The frames' files only, NNNNNN.EXT, not events.txt.
    const read = (ext) => files.filter((f) => f.match(/^\d+\.(.*)$/)?.[1] === ext).map((f) => readFileSync(join(dir, 'out', f)));
    const utf8 = (ext) => read(ext).map((t) => t.toString('utf8'));
    return {events, frames: read('png').map(paletteRgb), texts: utf8('txt'), spoken: utf8('spoken.txt'), news: utf8('news.txt')};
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
