// What a school's learning platform records of the student's work: each answer checked,
// each task passed, the end of the section. The programs only say what happened; the
// platform (the browser page) decides what to keep, so the course itself keeps no state.
// Only the data: the Platform takes it, and screen/report.hpp makes it from the Screen.
#pragma once

#include <string_view>

namespace course {

struct Outcome {
  // The numbers go to the browser page as they are (kKinds in platform/web/scorm.js).
  enum class Kind {
    kRunStarted = 0,     // the section starts from its first page (also after a restart)
    kEntryOpened = 1,    // an answer line waits for its first key
    kAnswer = 2,         // an entry was judged
    kTaskPassed = 3,     // a task of the section was done right
    kSectionPassed = 4,  // the end screen of the section is reached
  };
  explicit Outcome(Kind what, std::string_view name = {}) : kind(what), id(name) {}

  Kind kind;
  std::string_view id;     // run: the program; answer: the answer's id; task: the task's id
  std::string_view entry;  // answer: as typed, in code page 866
  double value = 0;        // answer: the number the course read from the entry
  bool correct = false;    // answer
  int tasks = 0;           // run: how many tasks the section has
};

}  // namespace course
