// The status line (an Emscripten JS library): what the program says there, in a part of its
// own, so that a notice that scorm.mjs put before it stays; and the end of a run and the start
// of the next, as the line and the canvas tell them.
// (Emscripten copies the library's objects as text, so their functions are arrows; its
// dead-code pass drops names declared by destructuring, so there are none.)
mergeInto(LibraryManager.library, {
  $CourseStatus: {
    set: (text) => {
      const line = document.getElementById('status');
      let own = line.querySelector('.program');
      if (!own) {
        own = line.appendChild(document.createElement('span'));
        own.className = 'program';
      }
      own.textContent = text;
    },
  },

  course_web_end__deps: ['$CourseAudio', '$CourseCanvas', '$CourseStatus'],
  course_web_end: function(exitCode) {
    // Tones of a run that has ended do not outlast it (quick runs would pile them up).
    CourseGuard.run('audio', CourseAudio.dropQueued);
    CourseCanvas.end(exitCode);
    CourseStatus.set(exitCode
      ? `Программа остановлена: ошибка ${exitCode}. ENTER — начать сначала.`
      : 'Программа завершена. ENTER — начать сначала.');
  },

  course_web_restart__deps: ['$CourseCanvas', '$CourseStatus'],
  course_web_restart: function() {
    CourseCanvas.restart();
    CourseStatus.set('');
  },
});
