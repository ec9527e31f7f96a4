// A page on paper: just before it is printed, the picture is copied four times larger, pixel
// by pixel, into a canvas that prints in its place. A printout (and a PDF reader) smooths a
// picture it enlarges; enlarged already, it stays sharp but for the edges between its
// pixels. A plain script that runs before the program.
const CoursePrint = {
  SCALE: 4,

  init() {
    addEventListener('beforeprint', CoursePrint.copy);
    // Safari before 13 has no beforeprint: a print media query tells.
    if (!('onbeforeprint' in window) && window.matchMedia) {
      matchMedia('print').addEventListener('change', (e) => { if (e.matches) CoursePrint.copy(); });
    }
  },

  copy() {
    const screen = document.getElementById('screen');
    const printed = document.getElementById('printed');
    printed.width = screen.width * CoursePrint.SCALE;
    printed.height = screen.height * CoursePrint.SCALE;
    // Pixel by pixel here: Chromium prints a drawn image as the small one, enlarged on paper.
    const scale = CoursePrint.SCALE;
    const from = new Uint32Array(screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data.buffer);
    const context = printed.getContext('2d', {alpha: false});
    const image = context.createImageData(printed.width, printed.height);
    const to = new Uint32Array(image.data.buffer);
    for (let y = 0; y < printed.height; ++y) {
      const row = Math.floor(y / scale) * screen.width;
      for (let x = 0; x < printed.width; ++x) to[y * printed.width + x] = from[row + Math.floor(x / scale)];
    }
    context.putImageData(image, 0, 0);
    document.body.classList.add('printed');
  },
};
CoursePrint.init();
