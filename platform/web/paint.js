// The first frame, painted as soon as this script is parsed, before the rest of the page:
// the build rendered it from the program by character cells (tools/first_page/cells.hpp),
// the same on every load, and turning cells into pixels here takes no image decoder, which
// every engine runs later than this. The program takes it over as its own first frame
// (canvas.js).
const CoursePaint = {
  // The frame's pixels (one 32-bit value each, the canvas's byte order) from its cells.
  draw(b, pixels) {
    const bytes = new Uint8Array(64);
    for (let c = 0; c < 16; ++c) {
      bytes.set([b[3 * c], b[3 * c + 1], b[3 * c + 2], 255], 4 * c);
    }
    const colour = new Uint32Array(bytes.buffer);
    const common = b[48];
    const wide = b[49];
    const tiles = 52;
    let at = tiles + 14 * (b[50] | b[51] << 8);
    pixels.fill(colour[common]);
    for (let cell = 0; at < b.length; ++cell) {
      const op = b[at++];
      if (op < 0x80) {
        cell += op;
        continue;
      }
      let o = ((cell / 80) | 0) * 14 * 640 + (cell % 80) * 8;
      if (op === 0xff) {
        for (let r = 0; r < 14; ++r, o += 640) {
          for (let x = 0; x < 8; x += 2) {
            const two = b[at++];
            pixels[o + x] = colour[two >> 4];
            pixels[o + x + 1] = colour[two & 15];
          }
        }
        continue;
      }
      const fg = colour[b[at] >> 4];
      const bgNumber = b[at] & 15;
      const bg = colour[bgNumber];
      const t = tiles + 14 * (wide ? b[at + 1] | b[at + 2] << 8 : b[at + 1]);
      at += wide ? 3 : 2;
      // Written out bit by bit: this runs once, before any compiler has warmed to it.
      for (let r = 0; r < 14; ++r, o += 640) {
        const bits = b[t + r];
        if (bgNumber === common) {
          if (bits === 0) continue;
          if (bits & 128) pixels[o] = fg;
          if (bits & 64) pixels[o + 1] = fg;
          if (bits & 32) pixels[o + 2] = fg;
          if (bits & 16) pixels[o + 3] = fg;
          if (bits & 8) pixels[o + 4] = fg;
          if (bits & 4) pixels[o + 5] = fg;
          if (bits & 2) pixels[o + 6] = fg;
          if (bits & 1) pixels[o + 7] = fg;
        } else {
          pixels[o] = bits & 128 ? fg : bg;
          pixels[o + 1] = bits & 64 ? fg : bg;
          pixels[o + 2] = bits & 32 ? fg : bg;
          pixels[o + 3] = bits & 16 ? fg : bg;
          pixels[o + 4] = bits & 8 ? fg : bg;
          pixels[o + 5] = bits & 4 ? fg : bg;
          pixels[o + 6] = bits & 2 ? fg : bg;
          pixels[o + 7] = bits & 1 ? fg : bg;
        }
      }
    }
  },

  // Bytes from base64, as fast as the engine allows (the program's WebAssembly too: first.js).
  decode(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  },

  paint() {
    const source = document.getElementById('first');
    const b = CoursePaint.decode(source.text);
    source.remove();
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const image = context.createImageData(canvas.width, canvas.height);
    CoursePaint.draw(b, new Uint32Array(image.data.buffer));
    context.putImageData(image, 0, 0);
    canvas.dataset.state = 'starting';
    canvas.dataset.frames = 1;
  },
};
CoursePaint.paint();
