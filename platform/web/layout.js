// Where the picture goes. Whole, it is the largest 4:3 picture the space allows, in whole
// device pixels and at a whole device pixel, centred, so that every source pixel keeps its
// colour at its centre. The status line (only while it says something) and the touch
// buttons go below the picture or in a column beside it, whichever leaves its rows larger:
// below on an upright phone, a tablet or a desktop, beside on a phone held landscape. Where
// the picture whole would have rows too small to read (the on-screen keyboard up over a
// landscape phone), it is shown larger than the space, its bottom rows on the screen: the
// prompt and the answer are there. A plain script that runs before the program, so that the
// first frame is placed where it stays.
const CourseLayout = {
  ROWS: 25,  // text rows of the picture
  SHOWN_ROWS: 10,  // the bottom rows shown when it cannot be shown whole and readable: 16 to 25
  READABLE: 10,  // CSS px a row: about what an upright phone 360 px wide shows

  init() {
    const fit = () => CourseLayout.fit();
    addEventListener('touchstart', () => {
      document.body.classList.add('touch');
      fit();
    }, {once: true, passive: true});
    addEventListener('resize', fit);
    // The on-screen keyboard shrinks the visual viewport alone in most phone browsers.
    // (iOS moves it over the page too, to keep the field in view.)
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', fit);
      window.visualViewport.addEventListener('scroll', fit);
    }
    // The status line takes room only while it says something.
    new MutationObserver(fit).observe(document.getElementById('status'), {childList: true, subtree: true, characterData: true});
    CourseLayout.watchResolution();
    fit();
  },

  // A new device pixel ratio alone (another screen, some zooms) fires no resize, yet the
  // whole device pixels of the picture change: refit then too. A query matches one ratio,
  // so each change sets up the next.
  watchResolution() {
    if (!window.matchMedia) return;
    const query = matchMedia(`(resolution: ${devicePixelRatio || 1}dppx)`);
    const changed = () => {
      query.removeEventListener('change', changed);
      CourseLayout.fit();
      CourseLayout.watchResolution();
    };
    query.addEventListener('change', changed);
  },

  // The part of the page on the screen, in CSS px from the page's corner: the visual
  // viewport (what the on-screen keyboard leaves), unless the student has zoomed in.
  view() {
    const v = window.visualViewport;
    if (v && Math.abs(v.scale - 1) < 0.01) return {left: v.pageLeft, top: v.pageTop, width: v.width, height: v.height};
    return {left: 0, top: 0, width: innerWidth, height: innerHeight};
  },

  largest(width, height) {
    const w = Math.floor(Math.max(0, Math.min(width, height * 4 / 3)));
    return {width: w, height: Math.floor(w * 3 / 4)};
  },

  // The picture in a free space (CSS px), in device px: whole, or (`cut`) larger than the
  // space with its bottom at the space's bottom; `row` is a text row's height in CSS px.
  place(free, ratio) {
    const width = Math.max(0, free.width) * ratio;
    const height = Math.max(0, free.height) * ratio;
    let size = CourseLayout.largest(width, height);
    let cut = false;
    if (size.height / ratio / CourseLayout.ROWS < CourseLayout.READABLE) {
      const larger = CourseLayout.largest(width, height * CourseLayout.ROWS / CourseLayout.SHOWN_ROWS);
      cut = larger.height > size.height;
      if (cut) size = larger;
    }
    return {
      size, cut, row: size.height / ratio / CourseLayout.ROWS,
      left: Math.floor((width - size.width) / 2),
      top: cut ? Math.floor(height) - size.height : Math.floor((height - size.height) / 2),
    };
  },

  fit() {
    const body = document.body;
    const controls = document.getElementById('controls');
    const view = CourseLayout.view();
    const ratio = devicePixelRatio || 1;
    body.classList.toggle('said', /\S/.test(document.getElementById('status').textContent));
    // The room the status line and the touch buttons take below the picture, then beside it.
    body.classList.remove('beside');
    const below = controls.offsetHeight;
    body.classList.add('beside');
    const beside = controls.offsetWidth;
    const under = CourseLayout.place({width: view.width, height: view.height - below}, ratio);
    const side = CourseLayout.place({width: view.width - beside, height: view.height}, ratio);
    const best = side.row > under.row ? side : under;
    body.classList.toggle('beside', best === side);
    body.classList.toggle('cut', best.cut);
    const style = document.getElementById('screen').style;
    style.width = `${best.size.width / ratio}px`;
    style.height = `${best.size.height / ratio}px`;
    // From the page's corner, on whole device pixels when the view starts on one.
    style.marginLeft = `${(Math.round(view.left * ratio) + best.left) / ratio}px`;
    style.marginTop = `${(Math.round(view.top * ratio) + best.top) / ratio}px`;
    if (best === side) {
      controls.style.left = `${view.left + view.width - beside}px`;
      controls.style.top = `${view.top}px`;
      controls.style.height = `${view.height}px`;
    } else {
      controls.style.left = controls.style.top = controls.style.height = '';
    }
  },
};
CourseLayout.init();
