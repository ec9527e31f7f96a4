// What the section reports to a learning platform: every answer of the three tasks, a task
// passed only when none of its questions ran out of attempts, the end screen, and a new run
// after the failure of the last task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/heatcap/scenarios.hpp"
#include "tests/support/reports.hpp"

namespace course::heatcap::testing {
namespace {

using course::testing::concat;
using course::testing::every_answer_opened_once;
using course::testing::judged;
using course::testing::Lines;

// Two questions for each gas, in the order oxygen, ammonia, hydrogen sulphide. The task line comes
// after the last answer.
const Lines kMolarHeatRightReports = {
    "answer heatcap-1-1 3 3 right",
    "answer heatcap-1-2 4 4 right",
    "answer heatcap-1-3 4 4 right",
    "answer heatcap-1-4 2 2 right",
    "answer heatcap-1-5 4 4 right",
    "answer heatcap-1-6 2 2 right",
    "task heatcap-1",
};
// Page 6 asks for hydrogen sulphide first, then ammonia, then oxygen. The values are reported as
// typed, in kg/mol, not as the thousandfold product that is judged.
const Lines kMolarMassRightReports = {
    "answer heatcap-2-1 0.034 0.034 right",
    "answer heatcap-2-2 0.017 0.017 right",
    "answer heatcap-2-3 0.032 0.032 right",
    "task heatcap-2",
};
// Only the first answer differs from the right pass, 1 instead of 5. The other five are reported
// all the same, because a pass runs through its six questions before the verdict, and no task line
// follows.
const Lines kMassHeatOneWrongReports = {
    "answer heatcap-3-1 1 1 wrong", "answer heatcap-3-2 6 6 right", "answer heatcap-3-3 3 3 right",
    "answer heatcap-3-4 2 2 right", "answer heatcap-3-5 1 1 right", "answer heatcap-3-6 4 4 right",
};
const Lines kMassHeatRightReports = {
    "answer heatcap-3-1 5 5 right",
    "answer heatcap-3-2 6 6 right",
    "answer heatcap-3-3 3 3 right",
    "answer heatcap-3-4 2 2 right",
    "answer heatcap-3-5 1 1 right",
    "answer heatcap-3-6 4 4 right",
    "task heatcap-3",
};

// Ends with the <Enter> that leaves page 7 for the end screen; the tests add the <Esc> that closes
// the program there.
const std::string kToEnd = to_mass_heat_task() + std::string(kMassHeatRight) + "<Enter> ";

TEST(Reports, TheMainPathReportsEveryAnswerEachTaskAndTheEnd) {
  const Scenario r = run_heatcap(kToEnd + "<Esc>");
  EXPECT_EQ(
      judged(r),
      concat({{"run heatcap 3"}, kMolarHeatRightReports, kMolarMassRightReports, kMassHeatRightReports, {"section"}}));
  EXPECT_TRUE(every_answer_opened_once(r));
}

TEST(Reports, AQuestionThatRanOutOfAttemptsLeavesItsTaskUnpassed) {
  // Page 5's first question wrong three times (its answer is then shown), page 6's last
  // question wrong twice; both pages go on.
  const std::string script = std::string(kTheoryPages) +
                             "1 <Enter> 1 <Enter> 1 <Enter> 4 <Enter> 4 <Enter> 2 <Enter> " +
                             "4 <Enter> 2 <Enter> <Enter> 0.034 <Enter> 0.017 <Enter> 32 <Enter> 0.33 <Enter> <Enter>";
  const Scenario r = run_heatcap(script);
  // Page 5 gives three wrong tries and five right answers, page 6 two right answers and two wrong
  // tries. Neither list ends in a task line, though both pages were left by <Enter>. The last
  // <Enter> opens page 7, which has nothing to report before its first answer.
  const Lines want = {
      "run heatcap 3",
      "answer heatcap-1-1 1 1 wrong",
      "answer heatcap-1-1 1 1 wrong",
      "answer heatcap-1-1 1 1 wrong",
      "answer heatcap-1-2 4 4 right",
      "answer heatcap-1-3 4 4 right",
      "answer heatcap-1-4 2 2 right",
      "answer heatcap-1-5 4 4 right",
      "answer heatcap-1-6 2 2 right",
      "answer heatcap-2-1 0.034 0.034 right",
      "answer heatcap-2-2 0.017 0.017 right",
      "answer heatcap-2-3 32 32 wrong",
      "answer heatcap-2-3 0.33 0.33 wrong",
  };
  EXPECT_EQ(judged(r), want);
}

TEST(Reports, ThreeFailedPassesStartANewRunThatCanReachTheEnd) {
  const std::string fail = to_mass_heat_task() + std::string(kMassHeatOneWrong) + std::string(kMassHeatOneWrong) +
                           std::string(kMassHeatOneWrong);
  // The "x" only dismisses the failure notice; the section then starts again at page 1, so the
  // whole of kToEnd is needed once more.
  const Scenario r = run_heatcap(fail + "x " + kToEnd + "<Esc>");
  // The restart writes a second run line, and the first two tasks are reported again in full. The
  // section line appears once, since only the second run reaches the end screen.
  EXPECT_EQ(judged(r), concat({{"run heatcap 3"},
                               kMolarHeatRightReports,
                               kMolarMassRightReports,
                               kMassHeatOneWrongReports,
                               kMassHeatOneWrongReports,
                               kMassHeatOneWrongReports,
                               {"run heatcap 3"},
                               kMolarHeatRightReports,
                               kMolarMassRightReports,
                               kMassHeatRightReports,
                               {"section"}}));
  EXPECT_TRUE(every_answer_opened_once(r));
}

// <Esc> at page 1's prompt ends the program before any question, so neither an answer nor a
// section line may follow the run line.
TEST(Reports, EscAtTheStartReportsOnlyTheRun) { EXPECT_EQ(judged(run_heatcap("<Esc>")), Lines{"run heatcap 3"}); }

}  // namespace
}  // namespace course::heatcap::testing
