/*
 * Plays the course once with four ENTERs, keeps that run for the rest of the process, and hands
 * out its frames as reference pictures for the tests.
 */
#include "tests/firstlaw/screens.hpp"

#include "firstlaw/course.hpp"

namespace course::firstlaw::testing {

const course::testing::Run& plain_run() {
  static const course::testing::Run run = course::testing::run_script(kCourse, "<Enter> <Enter> <Enter> <Enter>");
  return run;
}

const Frame& screen_frame(ScreenIndex screen) { return plain_run().frames.at(static_cast<std::size_t>(screen)); }

bool same_picture(const Frame& a, const Frame& b) { return a.pixels == b.pixels && a.background == b.background; }

}  // namespace course::firstlaw::testing
