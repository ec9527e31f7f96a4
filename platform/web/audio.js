// The tones (an Emscripten JS library): square waves through WebAudio, queued one after the
// other as the program asks for them. Sound is optional: keys never depend on it, and a
// browser without it (or one that refuses it) gets a silent course.
// (Emscripten copies the library's objects as text, so their functions are arrows; its
// dead-code pass drops names declared by destructuring, so there are none.)
mergeInto(LibraryManager.library, {
  $CourseAudio: {
    context: null,  // null: no key yet; undefined: starting; false: none to be had
    tones: [],  // scheduled tones: {osc, hz, start, end}

    // Browsers let a page sound only after a key: the first one starts the audio, once its
    // frame is on the screen, since making a context takes up to tens of milliseconds.
    // (A tone asked for before then is skipped, as before any key.)
    keyArrived: () => {
      if (CourseAudio.context !== null) return;
      CourseAudio.context = undefined;
      // After the paint (no timer), as the page's other work that must not delay a frame.
      courseAfterPaint(window, () => { CourseAudio.context = CourseGuard.run('audio', CourseAudio.open) || false; });
    },

    // The audio context, resting until a tone needs it; false where there is none to be had
    // (no WebAudio, or a browser or policy that refuses it).
    open: () => {
      try {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return false;
        const context = new Context();
        // WebKit makes it suspended already, and there its first change of state opens the
        // audio device, 30 to 50 ms on the page's thread: a key typed then would wait.
        if (context.state === 'running') CourseAudio.quietly(context.suspend());
        return context;
      } catch (e) {
        return false;
      }
    },

    // A promise of the audio API that may be refused: the refusal is no error of the page.
    quietly: (promise) => {
      if (promise && promise.catch) promise.catch(() => {});
    },

    // A tone not yet started that will never sound: stopped before its start, forgotten.
    cancel: (tone, now) => {
      tone.osc.onended = null;
      tone.osc.stop(now);
    },

    // A running context wakes the audio thread even in silence.
    restIfSilent: () => {
      if (!CourseAudio.tones.length) CourseAudio.quietly(CourseAudio.context.suspend());
    },

    schedule: (hz, start, end) => {
      const context = CourseAudio.context;
      const osc = context.createOscillator();
      const gain = context.createGain();
      osc.type = 'square';
      osc.frequency.value = hz;
      gain.gain.value = 0.18;  // a plain beep, well below full scale
      osc.connect(gain);
      gain.connect(context.destination);
      osc.start(start);
      osc.stop(end);
      const tone = {osc, hz, start, end};
      osc.onended = () => {
        const i = CourseAudio.tones.indexOf(tone);
        if (i >= 0) CourseAudio.tones.splice(i, 1);
        CourseAudio.restIfSilent();
      };
      CourseAudio.tones.push(tone);
    },

    // Starts `seconds` of a square wave when the tones before it have played.
    tone: (hz, seconds) => {
      const context = CourseAudio.context;
      const tones = CourseAudio.tones;
      if (context.state === 'suspended') CourseAudio.quietly(context.resume());
      const last = tones[tones.length - 1];
      const start = Math.max(context.currentTime, last ? last.end : 0);
      CourseAudio.schedule(hz, start, start + seconds);
    },

    // Cuts the sounding tone short; the ones queued after it move up.
    silence: () => {
      const now = CourseAudio.context.currentTime;
      const tones = CourseAudio.tones;
      const at = tones.findIndex((t) => t.start <= now && now < t.end);
      if (at < 0) return;
      const cut = tones[at].end - now;
      tones[at].osc.stop(now);
      for (const t of tones.splice(at + 1)) {
        CourseAudio.cancel(t, now);
        CourseAudio.schedule(t.hz, t.start - cut, t.end - cut);
      }
    },

    // Drops the tones queued but not yet started; the one sounding plays to its end.
    dropQueued: () => {
      if (!CourseAudio.context) return;
      const now = CourseAudio.context.currentTime;
      CourseAudio.tones = CourseAudio.tones.filter((t) => {
        if (t.start <= now) return true;
        CourseAudio.cancel(t, now);
        return false;
      });
      CourseAudio.restIfSilent();
    },
  },

  // Before the first key there is no audio yet, and the tone is skipped; a context that has
  // gone (closed by the browser) leaves the course silent.
  course_web_tone__deps: ['$CourseAudio'],
  course_web_tone: function(hz, seconds) {
    if (CourseAudio.context) CourseGuard.run('audio', () => CourseAudio.tone(hz, seconds));
  },

  course_web_silence__deps: ['$CourseAudio'],
  course_web_silence: function() {
    if (CourseAudio.context) CourseGuard.run('audio', CourseAudio.silence);
  },
});
