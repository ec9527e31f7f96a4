// The keys on the program's side (an Emscripten JS library): input.js, a plain script that
// runs before the program, queues them in CourseInput.keys; the program takes them from
// there, and sleeps until one comes. No timer runs while it waits: the key event itself
// resumes it.
// (Emscripten copies the library's objects as text, so their functions are arrows; its
// dead-code pass drops names declared by destructuring, so there are none.)
mergeInto(LibraryManager.library, {
  $CourseKeys__postset: 'CourseKeys.init();',
  $CourseKeys__deps: ['$CourseAudio', '$CourseCanvas', '$CourseText'],
  $CourseKeys: {
    wake: null,  // resumes the program that sleeps for a key

    init: () => { CourseInput.onKey = CourseKeys.arrived; },

    arrived: () => {
      CourseGuard.run('text layer', CourseText.hush);
      const wake = CourseKeys.wake;
      CourseKeys.wake = null;
      if (wake) wake();
      CourseAudio.keyArrived();
    },

    take: () => {
      if (!CourseInput.keys.length) return -1;
      // A key typed before the program's first wait answers the frame the page showed for it:
      // the program goes past that frame without showing it again.
      CourseCanvas.shownFirst = false;
      return CourseInput.keys.shift();
    },
  },

  course_web_take_key__deps: ['$CourseKeys'],
  course_web_take_key: function() { return CourseKeys.take(); },

  course_web_sleep_for_key__deps: ['$CourseKeys'],
  course_web_sleep_for_key: function() {
    return Asyncify.handleSleep((wakeUp) => {
      if (CourseInput.keys.length) wakeUp();
      else CourseKeys.wake = wakeUp;
    });
  },
});
