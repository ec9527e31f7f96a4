// Page 6: molar masses typed in kg/mol, judged as 1000 times the entry in single precision.
#include <gtest/gtest.h>

#include <string>

#include "tests/heatcap/scenarios.hpp"

namespace course::heatcap::testing {
namespace {

using course::testing::shows_text;

constexpr std::string_view kSulphidePrompt = "Для сероводорода mм = ";
constexpr std::string_view kAmmoniaPrompt = "Для аммиака      mм = ";

Scenario run_page6(std::string_view answers) { return run_heatcap(to_molar_mass_task() + std::string(answers)); }

TEST(MolarMassTask, FirstEntryIsJudgedInGramsPerMoleInSinglePrecision) {
  const struct {
    const char* entry;
    bool right;
  } cases[] = {
      {"0.034", true},
      {".034", true},
      {"0.034000001", true},
      {"34", false},  // typed in g/mol: the product is 34000
      {"0.0340001", false},
      {"0.03400001", false},
      {"0.017", false},
      // 1000 times these is beyond the single range: one wrong attempt, not an error stop.
      {"1e36", false},
      {"-3e38", false},
  };
  for (const auto& c : cases) {
    const Scenario run = run_page6(std::string(c.entry) + " <Enter>");
    ASSERT_TRUE(run.exhausted) << c.entry;
    EXPECT_TRUE(run.events_of("error").empty()) << c.entry;
    const Frame& next = run.last_frame();
    // Right: ammonia is asked next. Wrong: the same prompt again over the entry, row 7 empty.
    EXPECT_EQ(shows_text(next, 7, 6, std::string(kAmmoniaPrompt) + "? ", 15), c.right) << c.entry;
    EXPECT_EQ(blank_cells(next, 7, 6, 40), !c.right) << c.entry;
    EXPECT_TRUE(shows_text(next, 6, 6, std::string(kSulphidePrompt) + "? ", 15)) << c.entry;
  }
}

// Like every typed value, an entry that itself does not fit single precision stops the program.
TEST(MolarMassTask, EntryBeyondTheSingleRangeIsAnOverflow) {
  const Scenario run = run_page6("1e39 <Enter>");
  EXPECT_EQ(run.events_of("error"), std::vector<std::string>{"error 6"});
  EXPECT_TRUE(ended(run));
}

TEST(MolarMassTask, SecondWrongEntryMovesOnSilentlyAndTheRightValuesFollow) {
  const std::string all_wrong = "34 <Enter> 3 <Enter> 17 <Enter> 1 <Enter> 32 <Enter> 2 <Enter> ";
  const Scenario run = run_page6(all_wrong);
  ASSERT_TRUE(run.exhausted);

  // After the first wrong entry the prompt is written again at the same place; nothing is blanked.
  const Frame& second_attempt = frame_at_key(run, keys_in(to_molar_mass_task() + "34 <Enter> "));
  EXPECT_TRUE(shows_text(second_attempt, 6, 6, std::string(kSulphidePrompt) + "? ", 15));
  EXPECT_TRUE(shows_text(second_attempt, 6, 31, "4", 15));  // the old entry's last digit
  EXPECT_TRUE(blank_cells(second_attempt, 7, 6, 40));

  const Frame& ammonia = frame_at_key(run, keys_in(to_molar_mass_task() + "34 <Enter> 3 <Enter> "));
  EXPECT_TRUE(shows_text(ammonia, 7, 6, std::string(kAmmoniaPrompt) + "? ", 15));

  EXPECT_TRUE(run.events_of("tone").empty());
  const Frame& page = run.last_frame();
  EXPECT_TRUE(shows_text(page, 10, 4, "Правильные значения следующие для:", 15));
  EXPECT_TRUE(shows_text(page, 11, 6, "1) Кислорода    mм = 0.032 кг/моль, R = 259.8 Дж/(кг·K)", 15));
  EXPECT_TRUE(shows_text(page, 12, 6, "2) Аммиака      mм = 0.017 кг/моль, R = 489   Дж/(кг·K)", 15));
  EXPECT_TRUE(shows_text(page, 13, 6, "2) Сероводорода mм = 0.034 кг/моль, R = 244.5 Дж/(кг·K)", 15));
  EXPECT_TRUE(shows_text(page, 21, 4, "Вы освоили материал 1 раздела ?", 15));
  EXPECT_TRUE(shows_text(page, 23, 26, "Назад -", 15));
}

TEST(MolarMassTask, EnterAtTheBackPromptLeadsToTheLastTask) {
  const Scenario run = run_page6(std::string(kMolarMassRight) + "<Enter>");
  ASSERT_TRUE(run.exhausted);
  EXPECT_TRUE(shows_text(run.last_frame(), 2, 27, kTaskHeading, 14));
  EXPECT_TRUE(shows_text(run.last_frame(), 16, 10, kIsochoricLabel, 15));
}

}  // namespace
}  // namespace course::heatcap::testing
