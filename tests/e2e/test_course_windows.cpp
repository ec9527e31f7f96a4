// Each program in its window as a student uses it, key by key: page turns, typed answers with
// a slip erased by Backspace, wrong answers, ESC; at every wait the window equals the
// replay's frame for the same keys, and the program ends with the status its last key gives.
#include <gtest/gtest.h>

#include "tests/e2e/course_walks.hpp"
#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

using CourseWindows = RealWindowTest;

TEST_F(CourseWindows, WalkThroughAndEnd) {
  for (const CourseWalk& w : course_walks()) {
    SCOPED_TRACE(w.what);
    RunningProgram program = walk(w.program, w.script);
    EXPECT_EQ(program.process.wait(Seconds(15)), w.exit_status);
    EXPECT_FALSE(x().window_exists(program.window));
  }
}

}  // namespace
}  // namespace course::e2e
