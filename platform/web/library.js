// The browser side of the web platform (an Emscripten JS library): the canvas and its
// data-* attributes, WebAudio tones, the status line, and the two sleeps that Asyncify turns
// into waits. The keys come from input.js, which runs before the program does. No timer
// runs while the program waits for a key: the key event itself resumes the program.
mergeInto(LibraryManager.library, {
  $CourseWeb__postset: 'CourseWeb.init();',
  $CourseWeb__deps: ['$CourseText'],
  $CourseWeb: {
    image: null,  // the frame's RGBA, made by the program in its own memory
    audio: null,  // null: no key yet; undefined: starting; false: none to be had
    tones: [],   // scheduled tones: {osc, hz, start, end}
    wake: null,  // resumes the program that sleeps for a key
    border: -1,
    // The page showed and counted the first frame before the program ran (first.js): the
    // program's first frame is that one, not another.
    shownFirst: false,

    init: function() {
      const canvas = document.getElementById('screen');
      CourseWeb.canvas = canvas;
      CourseWeb.frames = Number(canvas.dataset.frames);
      CourseWeb.shownFirst = CourseWeb.frames > 0;
      CourseInput.onKey = CourseWeb.keyArrived;
    },

    keyArrived: function() {
      CourseGuard.run('text layer', CourseText.hush);
      const wake = CourseWeb.wake;
      CourseWeb.wake = null;
      if (wake) wake();
      // Browsers let a page sound only after a key: the first one starts the audio, once its
      // frame is on the screen, since making a context takes up to tens of milliseconds.
      // (A tone asked for before then is skipped, as before any key.)
      if (CourseWeb.audio === null) {
        CourseWeb.audio = undefined;
        // After the paint (no timer), as the page's other work that must not delay a frame.
        courseAfterPaint(window, () => { CourseWeb.audio = CourseGuard.run('audio', CourseWeb.startAudio) || false; });
      }
    },

    setState: function(state) { CourseWeb.canvas.dataset.state = state; },

    // The program's text in the status line, in a part of its own: a notice that scorm.js put
    // before it stays.
    setStatus: function(text) {
      var line = document.getElementById('status');
      var own = line.querySelector('.program');
      if (!own) {
        own = line.appendChild(document.createElement('span'));
        own.className = 'program';
      }
      own.textContent = text;
    },

    // The program's memory never grows, so the picture is read where the program made it:
    // one copy onto the canvas, no loop over its pixels here.
    draw: function(rgba, border) {
      if (!CourseWeb.image) {
        CourseWeb.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4), 640, 350);
      }
      CourseWeb.canvas.getContext('2d', {alpha: false}).putImageData(CourseWeb.image, 0, 0);
      if (border !== CourseWeb.border) {
        CourseWeb.border = border;
        document.documentElement.style.backgroundColor = `rgb(${border & 255},${(border >> 8) & 255},${(border >> 16) & 255})`;
      }
    },

    // The audio context, resting until a tone needs it; false where there is none to be had
    // (no WebAudio, or a browser or policy that refuses it). Sound is optional: keys never
    // depend on it.
    startAudio: function() {
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return false;
        var audio = new Context();
        // WebKit makes it suspended already, and there its first change of state opens the
        // audio device, 30 to 50 ms on the page's thread: a key typed then would wait.
        if (audio.state === 'running') CourseWeb.quietly(audio.suspend());
        return audio;
      } catch (e) {
        return false;
      }
    },

    // A promise of the audio API that may be refused: the refusal is no error of the page.
    quietly: function(promise) {
      if (promise && promise.catch) promise.catch(function() {});
    },

    // A tone not yet started that will never sound: stopped before its start, forgotten.
    cancel: function(tone, now) {
      tone.osc.onended = null;
      tone.osc.stop(now);
    },

    // Drops the tones queued but not yet started; the one sounding plays to its end.
    dropQueued: function() {
      var audio = CourseWeb.audio;
      if (!audio) return;
      var now = audio.currentTime;
      CourseWeb.tones = CourseWeb.tones.filter(function(t) {
        if (t.start <= now) return true;
        CourseWeb.cancel(t, now);
        return false;
      });
      if (!CourseWeb.tones.length) CourseWeb.quietly(audio.suspend());
    },

    schedule: function(hz, start, end) {
      var audio = CourseWeb.audio;
      var osc = audio.createOscillator();
      var gain = audio.createGain();
      osc.type = 'square';
      osc.frequency.value = hz;
      gain.gain.value = 0.18;  // a plain beep, well below full scale
      osc.connect(gain);
      gain.connect(audio.destination);
      osc.start(start);
      osc.stop(end);
      var tone = {osc: osc, hz: hz, start: start, end: end};
      osc.onended = function() {
        var i = CourseWeb.tones.indexOf(tone);
        if (i >= 0) CourseWeb.tones.splice(i, 1);
        // A running context wakes the audio thread even in silence.
        if (!CourseWeb.tones.length) CourseWeb.quietly(audio.suspend());
      };
      CourseWeb.tones.push(tone);
    },
  },

  course_web_draw__deps: ['$CourseWeb'],
  course_web_draw: function(rgba, border) { CourseWeb.draw(rgba, border); },

  // A frame course-replay would save: the picture is on the canvas, now count it.
  course_web_frame__deps: ['$CourseWeb'],
  course_web_frame: function(pause, steps) {
    const canvas = CourseWeb.canvas;
    if (CourseWeb.shownFirst) CourseWeb.shownFirst = false;
    else ++CourseWeb.frames;
    // Set even when it stays: the frame is counted now, as the program's.
    canvas.dataset.frames = CourseWeb.frames;
    if (pause) {
      canvas.dataset.pause = steps;
      CourseWeb.setState('pause');
    } else {
      CourseWeb.setState('waiting');
    }
  },

  course_web_running__deps: ['$CourseWeb'],
  course_web_running: function() {
    delete CourseWeb.canvas.dataset.pause;
    CourseWeb.setState('running');
  },

  course_web_take_key__deps: ['$CourseWeb'],
  course_web_take_key: function() {
    if (!CourseInput.keys.length) return -1;
    // A key typed before the program's first wait answers the frame the page showed for it:
    // the program goes past that frame without showing it again.
    CourseWeb.shownFirst = false;
    return CourseInput.keys.shift();
  },

  course_web_sleep_for_key__deps: ['$CourseWeb'],
  course_web_sleep_for_key: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (CourseInput.keys.length) wakeUp();
      else CourseWeb.wake = wakeUp;
    });
  },

  course_web_sleep__deps: ['$CourseWeb'],
  course_web_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, ms); });
  },

  // Starts `seconds` of a square wave when the tones before it have played. Before the
  // first key there is no audio yet, and the tone is skipped.
  course_web_tone__deps: ['$CourseWeb'],
  course_web_tone: function(hz, seconds) {
    var audio = CourseWeb.audio;
    if (!audio) return;
    // A context that has gone (closed by the browser): the course goes on silently.
    CourseGuard.run('audio', function() {
      if (audio.state === 'suspended') CourseWeb.quietly(audio.resume());
      var last = CourseWeb.tones[CourseWeb.tones.length - 1];
      var start = Math.max(audio.currentTime, last ? last.end : 0);
      CourseWeb.schedule(hz, start, start + seconds);
    });
  },

  // Cuts the sounding tone short; the ones queued after it move up.
  course_web_silence__deps: ['$CourseWeb'],
  course_web_silence: function() {
    var audio = CourseWeb.audio;
    if (!audio) return;
    CourseGuard.run('audio', function() {
      var now = audio.currentTime;
      var tones = CourseWeb.tones;
      var at = tones.findIndex(function(t) { return t.start <= now && now < t.end; });
      if (at < 0) return;
      var cut = tones[at].end - now;
      tones[at].osc.stop(now);
      var later = tones.splice(at + 1);
      later.forEach(function(t) {
        CourseWeb.cancel(t, now);
        CourseWeb.schedule(t.hz, t.start - cut, t.end - cut);
      });
    });
  },

  // What the student did, for a learning platform's runtime (scorm.js, inlined before the
  // program); ids are ASCII.
  course_web_report: function(kind, id, idLength, entry, entryLength, value, correct, tasks) {
    if (typeof CourseScorm === 'undefined') return;
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(id, id + idLength));
    var typed = HEAPU8.slice(entry, entry + entryLength);
    CourseGuard.run('scorm', function() { CourseScorm.report(kind, name, typed, value, correct, tasks); });
  },

  course_web_end__deps: ['$CourseWeb'],
  course_web_end: function(exit_code) {
    // Tones of a run that has ended do not outlast it (quick runs would pile them up).
    CourseGuard.run('audio', CourseWeb.dropQueued);
    CourseWeb.canvas.dataset.exit = exit_code;
    CourseWeb.setState('ended');
    CourseWeb.setStatus(exit_code
      ? 'Программа остановлена: ошибка ' + exit_code + '. ENTER — начать сначала.'
      : 'Программа завершена. ENTER — начать сначала.');
  },

  course_web_restart__deps: ['$CourseWeb'],
  course_web_restart: function() {
    CourseWeb.frames = 0;
    CourseWeb.canvas.dataset.frames = 0;
    delete CourseWeb.canvas.dataset.exit;
    CourseWeb.setState('running');
    CourseWeb.setStatus('');
  },
});
