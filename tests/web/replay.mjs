// What course-replay shows for a key script: its events and its frames (palette PNGs read
// back to RGB), the reference every page test compares the canvas with.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {deflateSync, inflateSync} from 'node:zlib';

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

// Runs course-replay; returns {events: [lines], frames: [RGB Uint8Array per frame]}.
export function replay(program, script) {
  const dir = mkdtempSync(join(tmpdir(), 'course-replay-'));
  try {
    writeFileSync(join(dir, 'keys.txt'), script);
    execFileSync(replayBinary(), [program, join(dir, 'keys.txt'), join(dir, 'out')]);
    const events = readFileSync(join(dir, 'out', 'events.txt'), 'utf8').trimEnd().split('\n');
    const pngs = readdirSync(join(dir, 'out')).filter((f) => f.endsWith('.png')).sort();
    return {events, frames: pngs.map((f) => paletteRgb(readFileSync(join(dir, 'out', f))))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The RGB pixels of an 8-bit palette PNG (the only kind course-replay writes).
export function paletteRgb(png) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let palette = null;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3) throw new Error('not an 8-bit palette PNG');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const indices = unfilter(raw, width, height);
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i) palette.copy(rgb, i * 3, indices[i] * 3, indices[i] * 3 + 3);
  return rgb;
}

// Undoes the PNG row filters of a one-byte-a-pixel image.
function unfilter(raw, width, height) {
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? out[y * width + x - 1] : 0;
      const up = y > 0 ? out[(y - 1) * width + x] : 0;
      const upLeft = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      out[y * width + x] = (row[x] + predicted) & 255;
    }
  }
  return out;
}

const kCrcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// An RGB picture as a PNG file, to look at when a comparison fails.
export function writeRgbPng(path, rgb, width = kWidth, height = kHeight) {
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) Buffer.from(rgb.buffer, rgb.byteOffset + y * width * 3, width * 3).copy(raw, y * (width * 3 + 1) + 1);
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  writeFileSync(path, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}
