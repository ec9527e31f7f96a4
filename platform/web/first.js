// The program's start, once the first frame is on the screen (paint.js): then, in a task of
// its own, the program's script runs, kept inert in the page until now. Its WebAssembly is
// carried gzipped, and inflated by the browser's own decompressor where there is one, while
// the first frame is painted.
const CourseFirst = {
  wasm: null,  // a promise of the program's WebAssembly bytes

  init() {
    CourseFirst.wasm = CourseFirst.inflate(CourseFirst.decode(document.getElementById('wasm').textContent));
    // After the paint: an animation frame, then a message (no timer).
    CoursePaint.painted.then(() => requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = CourseFirst.start;
      channel.port2.postMessage(0);
    }));
  },

  // Runs the program's script, kept inert in the page until now.
  start() {
    const script = document.createElement('script');
    script.textContent = document.getElementById('program').textContent;
    document.body.appendChild(script);
  },

  decode(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  },

  inflate(gzip) {
    if (!window.DecompressionStream) return Promise.resolve(CourseInflate.gunzip(gzip));
    const stream = new Blob([gzip]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  },
};

// How the program's script instantiates its WebAssembly: from the bytes above.
// (var: the program's script looks for a global Module.)
var Module = {
  instantiateWasm(imports, done) {
    CourseFirst.wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => done(result.instance, result.module));
    return {};
  },
};
CourseFirst.init();
