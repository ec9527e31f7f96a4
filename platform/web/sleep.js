// The program's timed pause (count_pause), an Emscripten JS library: Asyncify unwinds to the
// browser and a timer resumes the program, so the page answers keys meanwhile.
mergeInto(LibraryManager.library, {
  course_web_sleep: function(ms) {
    return Asyncify.handleSleep((wakeUp) => { setTimeout(wakeUp, ms); });
  },
});
