// The helpers around the course - the text layer for screen readers, the sound, the
// learning platform's reports - must never stop it: a failure inside one is caught where it
// is called, written to the console once for that helper, and the course goes on without
// it. A plain script that runs before the others.
const CourseGuard = {
  failed: {},  // the helpers that failed, by name

  // fn's result, or undefined where it threw.
  run(helper, fn) {
    try {
      return fn();
    } catch (e) {
      CourseGuard.failure(helper, e);
      return undefined;
    }
  },

  failure(helper, e) {
    if (CourseGuard.failed[helper]) return;
    CourseGuard.failed[helper] = true;
    console.error(`${helper} failed, the course goes on without it:`, e);
  },
};
