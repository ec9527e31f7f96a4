// What the student did, handed to scorm.mjs (inlined before the program), which reports it to
// a learning platform's runtime where there is one. An Emscripten JS library; ids are ASCII.
mergeInto(LibraryManager.library, {
  course_web_report: function(kind, id, idLength, entry, entryLength, value, correct, tasks) {
    if (typeof CourseScorm === 'undefined') return;
    const name = String.fromCharCode(...HEAPU8.subarray(id, id + idLength));
    const typed = HEAPU8.slice(entry, entry + entryLength);
    CourseGuard.run('scorm', () => CourseScorm.report(kind, name, typed, value, correct, tasks));
  },
});
