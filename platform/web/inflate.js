// Inflates gzip data, for engines without DecompressionStream (Safari before 16.4, Firefox
// before 113): slower than the browser's own, but it gives the same bytes.
const CourseInflate = {
  gunzip(data) {
    const flags = data[3];
    let at = 10;
    if (flags & 4) at += 2 + (data[at] | (data[at + 1] << 8));  // extra field
    if (flags & 8) while (data[at++]);  // file name
    if (flags & 16) while (data[at++]);  // comment
    if (flags & 2) at += 2;  // header check
    const n = data.length;
    const size = (data[n - 4] | (data[n - 3] << 8) | (data[n - 2] << 16) | (data[n - 1] << 24)) >>> 0;
    return CourseInflate.inflate(data, at, new Uint8Array(size)).buffer;
  },

  // Canonical Huffman codes as counts per length and symbols in code order.
  table(lengths) {
    const count = new Uint16Array(16);
    const offset = new Uint16Array(16);
    const symbol = new Uint16Array(lengths.length);
    for (const l of lengths) count[l]++;
    for (let l = 1; l < 15; ++l) offset[l + 1] = offset[l] + count[l];
    lengths.forEach((l, s) => { if (l) symbol[offset[l]++] = s; });
    return {count, symbol};
  },

  inflate(data, at, out) {
    let buffer = 0;
    let held = 0;
    let o = 0;
    const bits = (n) => {
      while (held < n) {
        buffer |= data[at++] << held;
        held += 8;
      }
      const v = buffer & ((1 << n) - 1);
      buffer >>>= n;
      held -= n;
      return v;
    };
    const decode = ({count, symbol}) => {
      let code = 0;
      let first = 0;
      let index = 0;
      for (let l = 1; l < 16; ++l) {
        code |= bits(1);
        if (code - count[l] < first) return symbol[index + code - first];
        index += count[l];
        first = (first + count[l]) << 1;
        code <<= 1;
      }
      throw new Error('bad deflate data');
    };
    // Lengths 3..258 and distances 1..32768: a base and extra bits per code.
    const lengthBase = [];
    const lengthBits = [];
    for (let i = 0, base = 3; i < 28; ++i) {
      lengthBits.push(i < 8 ? 0 : (i - 4) >> 2);
      lengthBase.push(base);
      base += 1 << lengthBits[i];
    }
    lengthBase.push(258);
    lengthBits.push(0);
    const distanceBase = [];
    const distanceBits = [];
    for (let i = 0, base = 1; i < 30; ++i) {
      distanceBits.push(i < 4 ? 0 : (i - 2) >> 1);
      distanceBase.push(base);
      base += 1 << distanceBits[i];
    }
    let last;
    do {
      last = bits(1);
      const type = bits(2);
      if (type === 0) {
        buffer = 0;
        held = 0;
        const n = data[at] | (data[at + 1] << 8);
        out.set(data.subarray(at + 4, at + 4 + n), o);
        at += 4 + n;
        o += n;
        continue;
      }
      const lengths = new Uint8Array(320);
      let nlen = 288;
      let ndist = 30;
      if (type === 1) {
        lengths.fill(8, 0, 144);
        lengths.fill(9, 144, 256);
        lengths.fill(7, 256, 280);
        lengths.fill(8, 280, 288);
        lengths.fill(5, 288, 318);
      } else {
        nlen = bits(5) + 257;
        ndist = bits(5) + 1;
        const ncode = bits(4) + 4;
        const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
        const codeLengths = new Uint8Array(19);
        for (let i = 0; i < ncode; ++i) codeLengths[order[i]] = bits(3);
        const codes = CourseInflate.table(codeLengths);
        for (let i = 0; i < nlen + ndist;) {
          const s = decode(codes);
          if (s < 16) {
            lengths[i++] = s;
          } else {
            const repeat = s === 16 ? 3 + bits(2) : s === 17 ? 3 + bits(3) : 11 + bits(7);
            lengths.fill(s === 16 ? lengths[i - 1] : 0, i, i + repeat);
            i += repeat;
          }
        }
        lengths.copyWithin(288, nlen, nlen + ndist);
      }
      const lengthCodes = CourseInflate.table(lengths.subarray(0, nlen));
      const distanceCodes = CourseInflate.table(lengths.subarray(288, 288 + ndist));
      for (let s = decode(lengthCodes); s !== 256; s = decode(lengthCodes)) {
        if (s < 256) {
          out[o++] = s;
          continue;
        }
        const length = lengthBase[s - 257] + bits(lengthBits[s - 257]);
        const d = decode(distanceCodes);
        const distance = distanceBase[d] + bits(distanceBits[d]);
        for (let i = 0; i < length; ++i, ++o) out[o] = out[o - distance];
      }
    } while (!last);
    return out;
  },
};
