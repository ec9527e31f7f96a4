// The section has no tasks: it reports its run and, at the end screen, that it was passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firstlaw/course.hpp"
#include "tests/support/reports.hpp"

namespace course::firstlaw {
namespace {

using Lines = std::vector<std::string>;

TEST(Reports, TheEndScreenIsThePassAndEscBeforeItIsNot) {
  const auto to_end = testing::run_script(kCourse, "<Enter> <Enter> <Enter> <Enter> <Esc>");
  EXPECT_EQ(to_end.reports, (Lines{"run firstlaw 0", "section"}));
  EXPECT_EQ(testing::run_script(kCourse, "<Esc>").reports, Lines{"run firstlaw 0"});
  // ESC at the back prompt goes back to the start: a new run.
  EXPECT_EQ(testing::run_script(kCourse, "<Enter> <Enter> <Enter> <Esc> <Esc>").reports,
            (Lines{"run firstlaw 0", "run firstlaw 0"}));
}

}  // namespace
}  // namespace course::firstlaw
