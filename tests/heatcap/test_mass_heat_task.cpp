// Page 7: passes of six answers judged together, three passes, the failure and the restart.
#include <gtest/gtest.h>

#include <string>

#include "tests/heatcap/scenarios.hpp"

namespace course::heatcap::testing {
namespace {

using course::testing::shows_text;

constexpr std::string_view kWrong = "Неправильно!";
constexpr std::string_view kPassed = "Вы правильно выбрали значения теплоемкостей";
constexpr std::string_view kOxygen = "Для кислорода,";
constexpr std::string_view kSulphide = "Для сероводорода,  ";
constexpr std::string_view kOptionsHeading =
    "Укажите массовую изохорную и изобарную теплоемкость, используя данные таблици";
constexpr std::string_view kLastOption = "6) - 912.5  Дж/(кг·K)";

// Failing passes go first and the right one, if wanted, last. passes(2, true) gives the keys up to
// page 7, two failing passes and a passing one; with `then_right` false the script stops where the
// next pass waits for its first key, or at the failure notice after three.
std::string passes(int wrong_passes, bool then_right) {
  std::string script = to_mass_heat_task();
  for (int i = 0; i < wrong_passes; ++i) script += kMassHeatOneWrong;
  if (then_right) script += kMassHeatRight;
  return script;
}

// Page 5 lies on the way here and logs its own pauses of 15000, so only those of 50000 count as
// failed passes.
std::vector<std::string> long_pauses(const Scenario& run) {
  std::vector<std::string> out;
  for (const std::string& p : run.events_of("pause")) {
    if (p == "pause 50000") out.push_back(p);
  }
  return out;
}

TEST(MassHeatTask, APassWithSixRightAnswersPassesWhicheverPassItIs) {
  // The right pass is the first, the second or the third, which is the last one allowed.
  for (int wrong = 0; wrong < 3; ++wrong) {
    const std::string script = passes(wrong, true);
    const Scenario run = run_heatcap(script + "<Enter>");
    ASSERT_TRUE(run.exhausted) << wrong;
    EXPECT_EQ(long_pauses(run).size(), static_cast<std::size_t>(wrong));

    // keys_in(script) is the index of the final <Enter>, so this is the screen that waited for it.
    const Frame& passed = frame_at_key(run, keys_in(script));
    EXPECT_TRUE(shows_text(passed, 21, 20, kPassed, 15)) << wrong;
    EXPECT_TRUE(blank_cells(passed, 18, 6, 25)) << wrong;
    // The last gas and its entries stay above the verdict.
    EXPECT_TRUE(shows_text(passed, 15, 6, kSulphide, 15)) << wrong;
    EXPECT_TRUE(shows_text(passed, 16, 25, "? 1", 15)) << wrong;
    EXPECT_TRUE(shows_text(passed, 17, 25, "? 4", 15)) << wrong;
    EXPECT_TRUE(shows_text(passed, 23, 26, kContinueLabel, 15)) << wrong;

    // ENTER there leads to the end screen.
    EXPECT_TRUE(shows_text(run.last_frame(), 2, 25, kSectionHeading, 14)) << wrong;
    EXPECT_TRUE(shows_text(run.last_frame(), 10, 4,
                           "ВЫ СВОИЛИ МАТЕРИАЛ 2 РАЗДЕЛА. УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ МАТЕРИАЛА 3 РАЗДЕЛА", 10))
        << wrong;
  }
}

TEST(MassHeatTask, AWrongPassShowsTheMessageThenBlanksAndAsksAgain) {
  const std::string script = passes(1, false);
  const Scenario run = run_heatcap(script);
  ASSERT_TRUE(run.exhausted);

  const std::vector<Frame> pauses = pause_frames(run);
  ASSERT_EQ(pauses.size(), 3u);  // two on page 5, then this one
  const Frame& message = pauses[2];
  EXPECT_TRUE(shows_text(message, 18, 6, kWrong, 12));
  EXPECT_TRUE(shows_text(message, 15, 6, kSulphide, 15));
  // The failing script errs only in the first of its six answers, so this entry for the last gas
  // is right. The message still waits until all six are in.
  EXPECT_TRUE(shows_text(message, 16, 25, "? 1", 15));

  // The next pass starts again with oxygen on a cleared field.
  const Frame& next = run.last_frame();
  EXPECT_TRUE(shows_text(next, 15, 6, kOxygen, 15));
  // The sulphide label fills columns 6 to 24 and the oxygen label only 6 to 19, so the tail of the
  // longer one would show from column 20.
  EXPECT_TRUE(blank_cells(next, 15, 20, 25));
  EXPECT_TRUE(blank_cells(next, 18, 6, 25));
  EXPECT_TRUE(shows_text(next, 16, 10, kIsochoricLabel, 15));
  // Row 17 held the last gas's second entry, which must be gone before the new pass gets there.
  EXPECT_TRUE(blank_cells(next, 17, 25, 34));
  // The question and the options are never touched.
  EXPECT_TRUE(shows_text(next, 14, 3, kOptionsHeading, 15));
  EXPECT_TRUE(shows_text(next, 20, 50, kLastOption, 15));
}

TEST(MassHeatTask, ThreeWrongPassesFailTheSectionAndRestartIt) {
  const std::string failed = passes(3, false);
  // A two-byte key dismisses the notice like any other; then the way through once more, where
  // three new passes are allowed.
  const std::string again = failed + "<Left> " + to_mass_heat_task() + std::string(kMassHeatOneWrong) +
                            std::string(kMassHeatOneWrong) + std::string(kMassHeatRight);
  const Scenario run = run_heatcap(again);
  ASSERT_TRUE(run.exhausted);

  const Frame& notice = frame_at_key(run, keys_in(failed));
  EXPECT_TRUE(blank_cells(notice, 16, 10, 19));
  EXPECT_TRUE(blank_cells(notice, 17, 10, 19));
  EXPECT_TRUE(blank_cells(notice, 15, 6, 25));
  EXPECT_TRUE(blank_cells(notice, 18, 6, 25));
  EXPECT_TRUE(shows_text(notice, 21, 15, "Вы не освоили данный раздел, изучите его внимательно.", 12));
  EXPECT_TRUE(shows_text(notice, 23, 30, "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ...", 10));
  EXPECT_TRUE(shows_text(notice, 20, 50, kLastOption, 15));

  // <Left> counts as one key although it is two bytes, so one past it is the first key of the
  // second way through, pressed with page 1 on the screen.
  const Frame& page1 = frame_at_key(run, keys_in(failed) + 1);
  EXPECT_TRUE(shows_text(page1, 2, 25, kSectionHeading, 14));
  EXPECT_TRUE(shows_text(page1, 4, 4, kFirstLine, 15));
  // Row 21 carried the failure notice, so it must be empty once page 1 is drawn.
  EXPECT_TRUE(blank_cells(page1, 21, 2, 79));

  // Three failed passes before the restart and two after it; the sixth pass is right and adds no
  // long pause. It can be reached only if the restart also set the count of passes back.
  EXPECT_EQ(long_pauses(run).size(), 5u);
  EXPECT_TRUE(shows_text(run.last_frame(), 21, 20, kPassed, 15));
}

}  // namespace
}  // namespace course::heatcap::testing
