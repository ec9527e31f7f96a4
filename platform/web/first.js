// The program's start, once the first frame (painted by paint.js while the page was parsed)
// is on the screen: then, in a task of its own, the program's script runs, kept inert in the page until now. Its WebAssembly is
// carried gzipped, and inflated by the browser's own decompressor where there is one, while
// the first frame is painted.
const CourseFirst = {
  wasm: null,  // a promise of the program's WebAssembly bytes

  init() {
    // Turned off by a school's policy, or an engine without it: the program's script would
    // only abort. The first frame stays, and the status line says why nothing more comes.
    if (typeof WebAssembly !== 'object') {
      CourseFirst.unsupported();
      return;
    }
    CourseFirst.wasm = CourseFirst.inflate(CoursePaint.decode(document.getElementById('wasm').textContent));
    courseAfterPaint(window, CourseFirst.start);
  },

  // Runs the program's script, kept inert in the page until now.
  start() {
    const script = document.createElement('script');
    script.textContent = document.getElementById('program').textContent;
    document.body.appendChild(script);
  },

  // The page's <noscript> text says what to do after its first line; the program is not run.
  unsupported(error) {
    if (error) console.error('WebAssembly:', error);
    const hint = document.querySelector('body > noscript').textContent.trim().split('\n').slice(1);
    document.getElementById('status').textContent =
        ['В этом браузере нет WebAssembly или он выключен, а курсу он нужен.', ...hint].join(' ');
    document.getElementById('screen').dataset.state = 'unsupported';
  },

  inflate(gzip) {
    if (!window.DecompressionStream) return Promise.resolve(CourseInflate.gunzip(gzip));
    const stream = new Blob([gzip]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  },
};

// How the program's script instantiates its WebAssembly: from the bytes above. A property of
// the window, since the program's script declares its own global Module and takes this one.
window.Module = {
  instantiateWasm(imports, done) {
    // A WebAssembly that refuses to compile (a policy again) is no WebAssembly either.
    CourseFirst.wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => done(result.instance, result.module), CourseFirst.unsupported);
    return {};
  },
};
CourseFirst.init();
