// The order of the screens and the ways between them: ESC at the continue prompts, the back
// prompt of the self-check question, the three failure exits with the restart, the end screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/gaslaws/probes.hpp"
#include "tests/gaslaws/scripts.hpp"

namespace course::gaslaws::testing {
namespace {

using Scenario = course::testing::Run;

std::string enters(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "<Enter> ";
  return out;
}

TEST(Flow, TheWholeCourseAnsweredRightEndsOnlyByEscAtTheEndScreen) {
  const Scenario waiting = run({to_end_screen(), "<Enter> <Left> x"});
  ASSERT_TRUE(waiting.exhausted) << "ENTER or another key ended the end screen";
  EXPECT_TRUE(shows_end_screen(waiting.last_frame()));
  const Frame& arrival = waiting.frames[waiting.frames.size() - 4];
  EXPECT_TRUE(same_picture(arrival, waiting.last_frame())) << "a key other than ESC changed the end screen";

  const Scenario finished = run({to_end_screen(), "<Esc>"});
  EXPECT_TRUE(ended_on(finished, "key <Esc>"));
  EXPECT_TRUE(finished.events_of("tone").empty());
  EXPECT_TRUE(finished.events_of("error").empty());
}

struct EscCase {
  const char* name;
  std::string before;  // the keys that lead to a continue prompt
};
void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }

class EscAtContinuePrompt : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscAtContinuePrompt, EndsTheProgramAtOnce) {
  const Scenario r = run({GetParam().before, "<Esc>"});
  EXPECT_TRUE(ended_on(r, "key <Esc>"));
  EXPECT_FALSE(shows_end_screen(r.last_frame()));
}

INSTANTIATE_TEST_SUITE_P(
    Gaslaws, EscAtContinuePrompt,
    ::testing::Values(EscCase{"first_screen", ""}, EscCase{"ninth_screen", enters(8)},
                      EscCase{"gas_constant_solved", join({kThroughTheory, kRightChoice, kRightSet})},
                      EscCase{"specific_constants_solved",
                              join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses})},
                      EscCase{"cylinder_solved", join({kThroughTheory, kRightChoice, kRightSet, kNext,
                                                       kRightMolarMasses, kNext, kCylinderChoice, kCylinderValues})}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return info.param.name; });

TEST(Flow, EscAtTheSelfCheckQuestionShowsTheTheoryAgain) {
  const Scenario r = run({enters(9), "<Esc>"});
  ASSERT_TRUE(r.exhausted);
  EXPECT_TRUE(same_picture(r.last_frame(), first_screen()));
  // The tasks are reached again only through all ten theory screens.
  EXPECT_TRUE(same_picture(run({enters(9), "<Esc>", enters(9)}).last_frame(), run({enters(9)}).last_frame()));
  EXPECT_TRUE(same_picture(run({enters(9), "<Esc>", kThroughTheory}).last_frame(), run({kThroughTheory}).last_frame()));
}

// A pass that needs every attempt that each counter allows: two refused sets of values
// before the right one, one refused cylinder formula before the right one. Had a counter
// kept its count from before the restart, it would show the failure notice instead.
std::string pass_using_every_attempt() {
  return join({kThroughTheory, kRightChoice, kWrongSet, kWrongSet, kRightSet, kNext, kRightMolarMasses, kNext,
               "2 <Enter>", kCylinderChoice, kCylinderValues, kNext});
}

struct FailureCase {
  const char* name;
  std::string to_failure;
  std::size_t tones;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureExit : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureExit, ShowsTheNoticeOverThePageThenRestartsWithEveryCounterAtZero) {
  const FailureCase& c = GetParam();
  const Scenario failed = run({c.to_failure});
  ASSERT_TRUE(failed.exhausted);
  EXPECT_TRUE(shows_failure_notice(failed.last_frame()));
  EXPECT_EQ(course::testing::cell_colour(failed.last_frame(), 2, 27), 14) << "the task page stays under the notice";
  EXPECT_EQ(failed.events_of("tone").size(), c.tones);

  // Any key, a two-byte one too, leads to the first screen.
  const Scenario restarted = run({c.to_failure, "<Left>"});
  EXPECT_TRUE(same_picture(restarted.last_frame(), first_screen()));

  const Scenario second_pass = run({c.to_failure, "<Left>", pass_using_every_attempt(), "<Esc>"});
  EXPECT_TRUE(ended_on(second_pass, "key <Esc>"));
  EXPECT_TRUE(shows_end_screen(second_pass.last_frame()));
  EXPECT_EQ(second_pass.events_of("tone").size(), c.tones + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Gaslaws, FailureExit,
    ::testing::Values(FailureCase{"gas_constant_formula", join({kThroughTheory, "1 <Enter>"}), 1},
                      FailureCase{"normal_conditions_values",
                                  join({kThroughTheory, kRightChoice, kWrongSet, kWrongSet, kWrongSet}), 3},
                      FailureCase{"cylinder_formula",
                                  join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses, kNext,
                                        "3 <Enter> 0 <Enter>"}),
                                  1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(Flow, ThreeRefusedSetsLeaveTheEntryHeadingWithoutItsColon) {
  const Scenario r = run({kThroughTheory, kRightChoice, kWrongSet, kWrongSet, kWrongSet});
  EXPECT_EQ(course::testing::cell_colour(r.last_frame(), 10, 32), 15);
  EXPECT_TRUE(blank(r.last_frame(), 10, 33, 47));
}

}  // namespace
}  // namespace course::gaslaws::testing
