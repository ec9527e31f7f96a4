// The canvas (an Emscripten JS library): the program's frames onto it from the RGBA that it
// makes in its own memory, and the data-* attributes that say where the run is (data-state,
// data-frames, data-pause). The first frame is the one the page painted before the program
// ran (paint.js): the program takes it over rather than counting another.
// (Emscripten copies the library's objects as text, so their functions are arrows; its
// dead-code pass drops names declared by destructuring, so there are none.)
mergeInto(LibraryManager.library, {
  $CourseCanvas__postset: 'CourseCanvas.init();',
  $CourseCanvas: {
    canvas: null,
    image: null,  // the frame's RGBA, a view of the program's memory
    border: -1,
    frames: 0,
    // The page showed and counted the first frame: the program's first frame is that one.
    shownFirst: false,

    init: () => {
      const canvas = document.getElementById('screen');
      CourseCanvas.canvas = canvas;
      CourseCanvas.frames = Number(canvas.dataset.frames);
      CourseCanvas.shownFirst = CourseCanvas.frames > 0;
    },

    setState: (state) => { CourseCanvas.canvas.dataset.state = state; },

    // The program's memory never grows, so the picture is read where the program made it:
    // one copy onto the canvas, no loop over its pixels here.
    draw: (rgba, border) => {
      if (!CourseCanvas.image) {
        CourseCanvas.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4), 640, 350);
      }
      CourseCanvas.canvas.getContext('2d', {alpha: false}).putImageData(CourseCanvas.image, 0, 0);
      if (border !== CourseCanvas.border) {
        CourseCanvas.border = border;
        document.documentElement.style.backgroundColor = `rgb(${border & 255},${(border >> 8) & 255},${(border >> 16) & 255})`;
      }
    },

    // A frame course-replay would save: the picture is on the canvas, now it counts.
    frame: (pause, steps) => {
      const canvas = CourseCanvas.canvas;
      if (CourseCanvas.shownFirst) CourseCanvas.shownFirst = false;
      else ++CourseCanvas.frames;
      // Set even when it stays: the frame is counted now, as the program's.
      canvas.dataset.frames = CourseCanvas.frames;
      if (pause) {
        canvas.dataset.pause = steps;
        CourseCanvas.setState('pause');
      } else {
        CourseCanvas.setState('waiting');
      }
    },

    running: () => {
      delete CourseCanvas.canvas.dataset.pause;
      CourseCanvas.setState('running');
    },

    // The run's end (exit_code: 0, or the error's number), and the start of the next.
    end: (exitCode) => {
      CourseCanvas.canvas.dataset.exit = exitCode;
      CourseCanvas.setState('ended');
    },

    restart: () => {
      CourseCanvas.frames = 0;
      CourseCanvas.canvas.dataset.frames = 0;
      delete CourseCanvas.canvas.dataset.exit;
      CourseCanvas.setState('running');
    },
  },

  course_web_draw__deps: ['$CourseCanvas'],
  course_web_draw: function(rgba, border) { CourseCanvas.draw(rgba, border); },

  course_web_frame__deps: ['$CourseCanvas'],
  course_web_frame: function(pause, steps) { CourseCanvas.frame(pause, steps); },

  course_web_running__deps: ['$CourseCanvas'],
  course_web_running: function() { CourseCanvas.running(); },
});
