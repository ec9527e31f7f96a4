// The browser side of the web platform (an Emscripten JS library): the canvas and its
// data-* attributes, the keyboard and the touch controls, WebAudio tones, and the two
// sleeps that Asyncify turns into waits. No timer runs while the program waits for a key:
// the key event itself resumes the program.
mergeInto(LibraryManager.library, {
  $CourseWeb__postset: 'CourseWeb.init();',
  $CourseWeb__deps: ['$CourseText'],
  $CourseWeb: {
    // Key codes handed to the C++ side: a Unicode character (below 32 a control byte),
    // a scan code above SCAN, or the break request.
    SCAN: 0x110000,
    BREAK: 0x120000,
    // Tab is the browser's: it moves the focus on, as on any page.
    BYTES: {Enter: 13, Escape: 27, Backspace: 8},
    SCANS: {
      ArrowLeft: 75, ArrowRight: 77, ArrowUp: 72, ArrowDown: 80, Home: 71, End: 79,
      PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
      F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    },
    keys: [],
    wake: null,  // resumes the program that sleeps for a key
    canvas: null,
    image: null,
    audio: null,  // null: no key yet; undefined: starting; false: none to be had
    tones: [],   // scheduled tones: {osc, hz, start, end}
    frames: 0,
    border: -1,

    init: function() {
      CourseWeb.canvas = document.getElementById('screen');
      CourseWeb.image = CourseWeb.canvas.getContext('2d', {alpha: false}).createImageData(640, 350);
      addEventListener('keydown', CourseWeb.onKeyDown);
      var typing = document.getElementById('typing');
      typing.addEventListener('beforeinput', CourseWeb.onTyping);
      typing.addEventListener('compositionend', CourseWeb.onComposed);
      // A page in a frame must not scroll its host when it takes the focus.
      CourseWeb.canvas.addEventListener('click', function() { typing.focus({preventScroll: true}); });
      document.querySelectorAll('#touch button').forEach(function(button) {
        // The system keyboard stays up: the button does not take the focus.
        button.addEventListener('pointerdown', function(e) { e.preventDefault(); });
        button.addEventListener('click', function() { CourseWeb.push(Number(button.dataset.key)); });
      });
      addEventListener('touchstart', function() {
        document.body.classList.add('touch');
        CourseWeb.fit();
      }, {once: true, passive: true});
      addEventListener('resize', CourseWeb.fit);
      CourseWeb.watchResolution();
      CourseWeb.fit();
      typing.focus({preventScroll: true});
    },

    // A new device pixel ratio alone (another screen, some zooms) fires no resize, yet the
    // whole device pixels of the picture change: refit then too. A query matches one ratio,
    // so each change sets up the next.
    watchResolution: function() {
      if (!window.matchMedia) return;
      var query = matchMedia('(resolution: ' + (devicePixelRatio || 1) + 'dppx)');
      var changed = function() {
        if (query.removeEventListener) query.removeEventListener('change', changed);
        else query.removeListener(changed);
        CourseWeb.fit();
        CourseWeb.watchResolution();
      };
      if (query.addEventListener) query.addEventListener('change', changed);
      else query.addListener(changed);  // older Safari
    },

    // The largest 4:3 picture above the status line (and the touch buttons), in whole
    // device pixels and at a whole device pixel, centred.
    fit: function() {
      var style = CourseWeb.canvas.style;
      var ratio = devicePixelRatio || 1;
      var below = document.getElementById('status').offsetHeight + document.getElementById('touch').offsetHeight;
      var free = {width: innerWidth * ratio, height: Math.max(0, innerHeight - below) * ratio};
      var width = Math.floor(Math.min(free.width, free.height * 4 / 3));
      var height = Math.floor(width * 3 / 4);
      style.width = width / ratio + 'px';
      style.height = height / ratio + 'px';
      style.marginLeft = Math.floor((free.width - width) / 2) / ratio + 'px';
      style.marginTop = Math.floor((free.height - height) / 2) / ratio + 'px';
    },

    // What a key press is to the course: a key code, 'screen' (the full-screen toggle) or
    // null (left to the browser).
    keyOf: function(e) {
      if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) return 'screen';
      if (e.ctrlKey && (e.code === 'Pause' || e.code === 'ScrollLock' || e.key === 'Pause' || e.key === 'Cancel')) {
        return CourseWeb.BREAK;
      }
      // "." whatever separator the layout puts on the keypad, so numbers can be typed there.
      if (e.code === 'NumpadDecimal') return 46;
      if (e.key in CourseWeb.BYTES) return CourseWeb.BYTES[e.key];
      if (e.key in CourseWeb.SCANS) return CourseWeb.SCAN + CourseWeb.SCANS[e.key];
      // Browser and system shortcuts stay theirs; AltGr (Ctrl+Alt) types characters.
      if (e.metaKey || e.ctrlKey !== e.altKey) return null;
      var chars = Array.from(e.key);
      return chars.length === 1 ? chars[0].codePointAt(0) : null;
    },

    onKeyDown: function(e) {
      var key = CourseWeb.keyOf(e);
      if (key === null) return;
      e.preventDefault();
      if (key === 'screen') {
        if (!e.repeat) CourseWeb.toggleFullScreen();
        return;
      }
      CourseWeb.push(key);
    },

    // The text field: its characters become keys, and it stays empty. Its decimal keypad
    // shows the locale's separator, a comma in Russian; like the keypad's decimal key it
    // gives ".", the only point a number can have.
    onTyping: function(e) {
      // While an input method composes, each update carries the whole text so far and cannot
      // be cancelled: only the committed text counts, once (onComposed).
      if (e.isComposing || /Composition/.test(e.inputType)) return;
      e.preventDefault();
      if (e.inputType === 'deleteContentBackward') CourseWeb.push(8);
      else if (e.inputType === 'insertLineBreak') CourseWeb.push(13);
      else CourseWeb.pushText(e.data);
    },

    onComposed: function(e) {
      CourseWeb.pushText(e.data);
      e.target.value = '';  // the composed text stayed in the field
    },

    pushText: function(text) {
      if (text) Array.from(text.replace(/,/g, '.')).forEach(function(c) { CourseWeb.push(c.codePointAt(0)); });
    },

    toggleFullScreen: function() {
      var page = document.documentElement;
      if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
      // Not on every phone, nor in a frame that does not allow it.
      else if (page.requestFullscreen && document.fullscreenEnabled) page.requestFullscreen().catch(function() {});
    },

    push: function(key) {
      CourseText.hush();
      CourseWeb.keys.push(key);
      var wake = CourseWeb.wake;
      CourseWeb.wake = null;
      if (wake) wake();
      // Browsers let a page sound only after a key: the first one starts the audio, once its
      // frame is on the screen, since making a context takes up to tens of milliseconds.
      // (A tone asked for before then is skipped, as before any key.)
      if (CourseWeb.audio === null) {
        CourseWeb.audio = undefined;
        // After the paint, as scorm.js (inlined before the program) waits for it.
        CourseScorm.afterPaint(window, function() { CourseWeb.audio = CourseWeb.startAudio(); });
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

    draw: function(pixels, palette) {
      var colours = HEAPU32.subarray(palette >> 2, (palette >> 2) + 16);
      var out = new Uint32Array(CourseWeb.image.data.buffer);
      var from = HEAPU8.subarray(pixels, pixels + out.length);
      for (var i = 0; i < out.length; ++i) out[i] = colours[from[i]];
      CourseWeb.canvas.getContext('2d').putImageData(CourseWeb.image, 0, 0);
      if (colours[0] !== CourseWeb.border) {
        CourseWeb.border = colours[0];
        var c = colours[0];
        document.documentElement.style.backgroundColor = 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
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
        CourseWeb.quietly(audio.suspend());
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
  course_web_draw: function(pixels, palette) { CourseWeb.draw(pixels, palette); },

  // A frame course-replay would save: the picture is on the canvas, now count it.
  course_web_frame__deps: ['$CourseWeb'],
  course_web_frame: function(pause, steps) {
    var canvas = CourseWeb.canvas;
    canvas.dataset.frames = ++CourseWeb.frames;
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
  course_web_take_key: function() { return CourseWeb.keys.length ? CourseWeb.keys.shift() : -1; },

  course_web_sleep_for_key__deps: ['$CourseWeb'],
  course_web_sleep_for_key: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (CourseWeb.keys.length) wakeUp();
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
    try {
      if (audio.state === 'suspended') CourseWeb.quietly(audio.resume());
      var last = CourseWeb.tones[CourseWeb.tones.length - 1];
      var start = Math.max(audio.currentTime, last ? last.end : 0);
      CourseWeb.schedule(hz, start, start + seconds);
    } catch (e) {
      // A context that has gone (closed by the browser): the course goes on silently.
    }
  },

  // Cuts the sounding tone short; the ones queued after it move up.
  course_web_silence__deps: ['$CourseWeb'],
  course_web_silence: function() {
    var audio = CourseWeb.audio;
    if (!audio) return;
    try {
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
    } catch (e) {
      // as in course_web_tone
    }
  },

  // What the student did, for a learning platform's runtime (scorm.js, inlined before the
  // program); ids are ASCII.
  course_web_report: function(kind, id, idLength, entry, entryLength, value, correct, tasks) {
    if (typeof CourseScorm === 'undefined') return;
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(id, id + idLength));
    CourseScorm.report(kind, name, HEAPU8.slice(entry, entry + entryLength), value, correct, tasks);
  },

  course_web_end__deps: ['$CourseWeb'],
  course_web_end: function(exit_code) {
    // Tones of a run that has ended do not outlast it (quick runs would pile them up).
    try {
      CourseWeb.dropQueued();
    } catch (e) {
      // nothing to drop in a context that has gone
    }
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
