// What the section reports to a learning platform: each answer with its entry and verdict,
// each task passed, the end screen, and a new run at every pass through the restart point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gaslaws/scripts.hpp"
#include "tests/support/reports.hpp"

namespace course::gaslaws::testing {
namespace {

using course::testing::concat;
using course::testing::every_answer_opened_once;
using course::testing::judged;
using course::testing::Lines;

const Lines kRightSetReports = {
    "answer gaslaws-1-P 101325 101325 right",  "answer gaslaws-1-T 273.16 273.16 right",
    "answer gaslaws-1-Vm 0.0224 0.0224 right", "answer gaslaws-1-n 1 1 right",
    "answer gaslaws-1-m 0.029 0.029 right",
};

Lines main_path_reports() {
  const Lines rest = {
      "task gaslaws-1",
      "answer gaslaws-2-1 0.032 0.032 right",
      "answer gaslaws-2-2 0.044 0.044 right",
      "answer gaslaws-2-3 0.017 0.017 right",
      "answer gaslaws-2-4 0.004 0.004 right",
      "task gaslaws-2",
      "answer gaslaws-3-formula 1 1 right",
      "answer gaslaws-3-m 18 18 right",
      "answer gaslaws-3-V 0.1 0.1 right",
      "answer gaslaws-3-R 259.8 259.8 right",
      "answer gaslaws-3-T1 293.16 293.16 right",
      "answer gaslaws-3-T2 343.16 343.16 right",
      "task gaslaws-3",
      "section",
  };
  return concat({{"run gaslaws 3", "answer gaslaws-1-formula 2 2 right"}, kRightSetReports, rest});
}

TEST(Reports, TheMainPathReportsEveryAnswerEachTaskAndTheEnd) {
  const auto r = run({to_end_screen(), "<Esc>"});
  EXPECT_EQ(judged(r), main_path_reports());
  EXPECT_TRUE(every_answer_opened_once(r));
}

TEST(Reports, AnEntryIsReportedAsTypedBesideTheNumberTheCourseReadFromIt) {
  // Erasing is not part of the entry; a number written another way keeps its spelling.
  const auto r = run({kThroughTheory, "7 <Backspace> 2.50 <Enter>", "1.0132 5e5 <Enter>"});
  const Lines expected = {"run gaslaws 3", "answer gaslaws-1-formula 2.50 2.5 right"};
  EXPECT_EQ(judged(r), expected) << "the set is judged only once all five are typed";
  const auto set =
      run({kThroughTheory, kRightChoice, "1.01325e5 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.029 <Enter>"});
  ASSERT_GE(judged(set).size(), 3u);
  EXPECT_EQ(judged(set)[2], "answer gaslaws-1-P 1.01325e5 101325 right");
}

TEST(Reports, ARefusedSetGivesEachOfItsAnswersTheSetsVerdict) {
  const auto r = run({kThroughTheory, kRightChoice, kWrongSet, kRightSet});
  const Lines expected = {
      "run gaslaws 3",
      "answer gaslaws-1-formula 2 2 right",
      "answer gaslaws-1-P 101325 101325 wrong",
      "answer gaslaws-1-T 273.16 273.16 wrong",
      "answer gaslaws-1-Vm 0.0224 0.0224 wrong",
      "answer gaslaws-1-n 1 1 wrong",
      "answer gaslaws-1-m 0.03 0.03 wrong",
  };
  EXPECT_EQ(judged(r), concat({expected, kRightSetReports, {"task gaslaws-1"}}));
}

TEST(Reports, AFailedTaskStartsANewRunThatCanReachTheEnd) {
  // The cylinder's formula: both attempts wrong after two tasks passed.
  const std::string to_failure =
      join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses, kNext, "3 <Enter> 0 <Enter>"});
  const auto r = run({to_failure, "<Enter>", to_end_screen(), "<Esc>"});
  Lines want = main_path_reports();
  want.pop_back();               // no end screen in the first run
  want.resize(want.size() - 7);  // nor the cylinder's values and task
  want.push_back("answer gaslaws-3-formula 3 3 wrong");
  want.push_back("answer gaslaws-3-formula 0 0 wrong");
  EXPECT_EQ(judged(r), concat({want, main_path_reports()}));
  EXPECT_TRUE(every_answer_opened_once(r));
}

TEST(Reports, EscAtTheStartReportsOnlyTheRun) { EXPECT_EQ(judged(run({"<Esc>"})), Lines{"run gaslaws 3"}); }

}  // namespace
}  // namespace course::gaslaws::testing
