// Where the picture goes: the largest 4:3 picture above the status line (and the touch
// buttons), in whole device pixels and at a whole device pixel, centred, so that every
// source pixel keeps its colour at its centre. A plain script that runs before the program,
// so that the first frame is placed where it stays.
const CourseLayout = {
  init() {
    addEventListener('touchstart', () => {
      document.body.classList.add('touch');
      CourseLayout.fit();
    }, {once: true, passive: true});
    addEventListener('resize', CourseLayout.fit);
    CourseLayout.watchResolution();
    CourseLayout.fit();
  },

  // A new device pixel ratio alone (another screen, some zooms) fires no resize, yet the
  // whole device pixels of the picture change: refit then too. A query matches one ratio,
  // so each change sets up the next.
  watchResolution() {
    if (!window.matchMedia) return;
    const query = matchMedia(`(resolution: ${devicePixelRatio || 1}dppx)`);
    const changed = () => {
      if (query.removeEventListener) query.removeEventListener('change', changed);
      else query.removeListener(changed);
      CourseLayout.fit();
      CourseLayout.watchResolution();
    };
    if (query.addEventListener) query.addEventListener('change', changed);
    else query.addListener(changed);  // older Safari
  },

  fit() {
    const style = document.getElementById('screen').style;
    const ratio = devicePixelRatio || 1;
    const below = document.getElementById('status').offsetHeight + document.getElementById('touch').offsetHeight;
    const free = {width: innerWidth * ratio, height: Math.max(0, innerHeight - below) * ratio};
    const width = Math.floor(Math.min(free.width, free.height * 4 / 3));
    const height = Math.floor(width * 3 / 4);
    style.width = `${width / ratio}px`;
    style.height = `${height / ratio}px`;
    style.marginLeft = `${Math.floor((free.width - width) / 2) / ratio}px`;
    style.marginTop = `${Math.floor((free.height - height) / 2) / ratio}px`;
  },
};
CourseLayout.init();
