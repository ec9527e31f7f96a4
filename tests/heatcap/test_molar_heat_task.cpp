// Page 5: three attempts per question, the red reveal, the pauses and the blanking.
#include <gtest/gtest.h>

#include <string>

#include "tests/heatcap/scenarios.hpp"

namespace course::heatcap::testing {
namespace {

using course::testing::cell_colour;
using course::testing::shows_text;

constexpr std::string_view kOxygen = "Для кислорода,";
constexpr std::string_view kAmmonia = "Для аммиака,  ";
constexpr std::string_view kRevealThree = "правильно - 3";
constexpr std::string_view kRevealFour = "правильно - 4";
constexpr std::string_view kRevealTwo = "правильно - 2";

Scenario run_page5(std::string_view answers) { return run_heatcap(std::string(kTheoryPages) + std::string(answers)); }

TEST(MolarHeatTask, AnEntryIsRightWhenItIsTheNumberInSinglePrecision) {
  const struct {
    const char* entry;
    bool right;
  } cases[] = {
      {"3", true},         {"3.0", true}, {"3.0000001", true},  // 3 in single precision
      {"3.000001", false}, {"4", false},  {"1", false},        {"abc", false},
  };
  for (const auto& c : cases) {
    const Scenario run = run_page5(std::string(c.entry) + " <Enter>");
    ASSERT_TRUE(run.exhausted) << c.entry;
    const Frame& next = run.last_frame();
    // A right entry stays and the mмCp question follows; a wrong one is blanked and asked again.
    EXPECT_EQ(shows_text(next, 17, 25, "? " + std::string(c.entry), 15), c.right) << c.entry;
    EXPECT_EQ(shows_text(next, 18, 10, kIsobaricLabel, 15), c.right) << c.entry;
  }
}

TEST(MolarHeatTask, ThirdWrongEntryRevealsTheRightNumberInRed) {
  const std::string oxygen_wrong = "1 <Enter> 2 <Enter> 9 <Enter> 1 <Enter> 1 <Enter> 1 <Enter> ";
  const Scenario run = run_page5(oxygen_wrong + "4 <Enter>");
  ASSERT_TRUE(run.exhausted);

  // The mмCp question after the reveal: the label and its entry are white again.
  const Frame& first_isobaric =
      frame_at_key(run, keys_in(std::string(kTheoryPages) + "1 <Enter> 2 <Enter> 9 <Enter> "));
  EXPECT_TRUE(shows_text(first_isobaric, 17, 24, kRevealThree, 12));
  EXPECT_EQ(cell_colour(first_isobaric, 17, 23), 0);
  EXPECT_TRUE(shows_text(first_isobaric, 18, 10, kIsobaricLabel, 15));
  EXPECT_TRUE(shows_text(first_isobaric, 18, 25, "? ", 15));

  // Both reveals stay during the pause, then columns 24 to 38 are blanked for ammonia.
  const std::vector<Frame> pauses = pause_frames(run);
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_TRUE(shows_text(pauses[0], 16, 6, kOxygen, 15));
  EXPECT_TRUE(shows_text(pauses[0], 17, 24, kRevealThree, 12));
  EXPECT_TRUE(shows_text(pauses[0], 18, 24, kRevealFour, 12));

  const Frame& ammonia = frame_at_key(run, keys_in(std::string(kTheoryPages) + oxygen_wrong));
  EXPECT_TRUE(shows_text(ammonia, 16, 6, kAmmonia, 15));
  EXPECT_TRUE(blank_cells(ammonia, 16, 18, 19));  // the longer label before it is covered
  EXPECT_TRUE(shows_text(ammonia, 17, 10, kIsochoricLabel, 15));
  EXPECT_TRUE(shows_text(ammonia, 17, 25, "? ", 15));
  EXPECT_TRUE(blank_cells(ammonia, 17, 24, 24));
  EXPECT_TRUE(blank_cells(ammonia, 17, 28, 38));
  EXPECT_TRUE(blank_cells(ammonia, 18, 24, 38));
}

TEST(MolarHeatTask, RightEntryAtTheThirdAttemptShowsNoReveal) {
  const Scenario run = run_page5("1 <Enter> 2 <Enter> 3 <Enter>");
  ASSERT_TRUE(run.exhausted);
  const Frame& next = run.last_frame();
  EXPECT_TRUE(blank_cells(next, 17, 24, 24));
  EXPECT_TRUE(shows_text(next, 17, 25, "? 3", 15));
  EXPECT_TRUE(blank_cells(next, 17, 28, 38));
  EXPECT_TRUE(shows_text(next, 18, 10, kIsobaricLabel, 15));
}

// Hydrogen sulphide's answers and reveals stay under the prompt, which is white again.
TEST(MolarHeatTask, LastGasKeepsItsAnswersUnderTheContinuePrompt) {
  const std::string script =
      "3 <Enter> 4 <Enter> 4 <Enter> 2 <Enter> 1 <Enter> 1 <Enter> 1 <Enter> 1 <Enter> 1 <Enter> 1 <Enter> ";
  const Scenario run = run_page5(script + "<Esc>");
  ASSERT_TRUE(ended(run));
  EXPECT_EQ(run.events_of("pause").size(), 2u);
  const Frame& prompt = run.last_frame();
  EXPECT_TRUE(shows_text(prompt, 16, 6, "Для сероводорода,  ", 15));
  EXPECT_TRUE(shows_text(prompt, 17, 24, "правильно - 4", 12));
  EXPECT_TRUE(shows_text(prompt, 18, 24, kRevealTwo, 12));
  EXPECT_TRUE(shows_text(prompt, 23, 26, kContinueLabel, 15));
}

}  // namespace
}  // namespace course::heatcap::testing
