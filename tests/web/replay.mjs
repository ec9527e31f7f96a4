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

// Runs course-replay; returns {events: [lines], frames: [RGB Uint8Array per frame],
// texts: [the screen's text per frame, as a screen reader gets it]}.
export function replay(program, script) {
  const dir = mkdtempSync(join(tmpdir(), 'course-replay-'));
  try {
    writeFileSync(join(dir, 'keys.txt'), script);
    execFileSync(replayBinary(), ['--text', program, join(dir, 'keys.txt'), join(dir, 'out')]);
    const events = readFileSync(join(dir, 'out', 'events.txt'), 'utf8').trimEnd().split('\n');
    const files = readdirSync(join(dir, 'out')).sort();
    const read = (ext) => files.filter((f) => f.endsWith(ext)).map((f) => readFileSync(join(dir, 'out', f)));
    return {events, frames: read('.png').map(paletteRgb), texts: read('.txt').map((t) => t.toString('utf8'))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The RGB pixels of an 8-bit palette PNG (what course-replay writes) or of an RGB or RGBA
// one (a screenshot); {width, height, rgb}.
export function decodePng(png) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let type = 0;
  let palette = null;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const chunk = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (chunk === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || ![2, 3, 6].includes(type) || body[12] !== 0) throw new Error('unsupported PNG');
    } else if (chunk === 'PLTE') {
      palette = body;
    } else if (chunk === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const channels = {2: 3, 3: 1, 6: 4}[type];
  const samples = unfilter(inflateSync(Buffer.concat(data)), width * channels, height, channels);
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    if (type === 3) palette.copy(rgb, i * 3, samples[i] * 3, samples[i] * 3 + 3);
    else rgb.set(samples.subarray(i * channels, i * channels + 3), i * 3);
  }
  return {width, height, rgb};
}

export function paletteRgb(png) {
  return decodePng(png).rgb;
}

// Undoes the PNG row filters; `bpp` bytes a pixel, `stride` bytes a row.
function unfilter(raw, stride, height, bpp) {
  const out = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= bpp ? out[y * stride + x - bpp] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      out[y * stride + x] = (row[x] + predicted) & 255;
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
