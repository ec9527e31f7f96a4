// The order of the eight pages, their furniture and figures, and the keys between them.
#include <gtest/gtest.h>

#include <string>

#include "tests/heatcap/scenarios.hpp"

namespace course::heatcap::testing {
namespace {

using course::testing::shows_text;

const std::string kRightWay = to_mass_heat_task() + std::string(kMassHeatRight) + "<Enter> ";

// The table occupies pixel lines 50 to 180 on both task pages; the band from row 4 to row 13
// holds nothing else.
bool same_table(const Frame& a, const Frame& b) {
  for (int y = 42; y < 182; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      if (a.at(x, y) != b.at(x, y)) return false;
    }
  }
  return true;
}

TEST(HeatcapFlow, RightAnswersLeadThroughTheEightPagesToTheEndScreen) {
  const std::string script = kRightWay + "<Enter> <Space> <Left> <Esc>";
  const Scenario run = run_heatcap(script);
  ASSERT_TRUE(ended(run));

  const Frame& page1 = frame_at_key(run, 0);
  const Frame& page3 = frame_at_key(run, 2);
  const Frame& page4 = frame_at_key(run, 3);
  const Frame& page5 = frame_at_key(run, keys_in(std::string(kTheoryPages) + std::string(kMolarHeatRight)));
  const Frame& page6 = frame_at_key(run, keys_in(to_molar_mass_task() + std::string(kMolarMassRight)));
  const Frame& page7 = frame_at_key(run, keys_in(to_mass_heat_task() + std::string(kMassHeatRight)));
  const Frame& end_screen = frame_at_key(run, keys_in(kRightWay));

  for (std::size_t key = 0; key < 4; ++key) {
    EXPECT_TRUE(shows_text(frame_at_key(run, key), 2, 25, kSectionHeading, 14)) << key;
    EXPECT_TRUE(shows_text(frame_at_key(run, key), 23, 26, kContinueLabel, 15)) << key;
  }
  EXPECT_TRUE(shows_text(page1, 4, 4, kFirstLine, 15));
  // This section's frame reaches the last pixel column and line.
  EXPECT_EQ(page1.at(639, 175), 15);
  EXPECT_EQ(page1.at(320, 349), 15);
  EXPECT_EQ(page1.background, 9);

  for (const int y : {120, 190, 260}) {
    EXPECT_EQ(page3.at(1, y), 15) << y;
    EXPECT_EQ(page3.at(638, y), 15) << y;
  }
  EXPECT_EQ(page4.at(170, 160), 12);  // the red box around the Z lines
  EXPECT_EQ(page4.at(480, 160), 12);
  EXPECT_EQ(page4.at(300, 130), 12);
  EXPECT_TRUE(shows_text(page4, 19, 4, "Отношение:", 15));
  EXPECT_TRUE(blank_cells(page4, 19, 14, 29));
  EXPECT_TRUE(shows_text(page4, 19, 30, "mмCp / mмCv = Cp / Cv = K", 15));

  EXPECT_TRUE(shows_text(page5, 2, 25, kSectionHeading, 14));
  EXPECT_TRUE(shows_text(page5, 23, 26, kContinueLabel, 15));
  EXPECT_EQ(page5.at(50, 50), 12);
  EXPECT_TRUE(shows_text(page6, 2, 25, kSectionHeading, 14));
  EXPECT_TRUE(shows_text(page6, 21, 4, "Вы освоили материал 1 раздела ?", 15));
  EXPECT_TRUE(shows_text(page6, 23, 26, "Назад -", 15));
  EXPECT_TRUE(shows_text(page7, 2, 27, kTaskHeading, 14));
  EXPECT_TRUE(shows_text(page7, 21, 20, "Вы правильно выбрали значения теплоемкостей", 15));
  EXPECT_TRUE(shows_text(page7, 23, 26, kContinueLabel, 15));
  EXPECT_TRUE(same_table(page5, page7));

  // ENTER, a blank and an arrow key leave the end screen standing; ESC ends the program.
  for (std::size_t key = keys_in(kRightWay); key < keys_in(script); ++key) {
    const Frame& frame = frame_at_key(run, key);
    EXPECT_TRUE(shows_text(frame, 2, 25, kSectionHeading, 14)) << key;
    EXPECT_TRUE(
        shows_text(frame, 10, 4, "ВЫ СВОИЛИ МАТЕРИАЛ 2 РАЗДЕЛА. УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ МАТЕРИАЛА 3 РАЗДЕЛА", 10))
        << key;
    EXPECT_TRUE(shows_text(frame, 12, 26, "'ПЕРВЫЙ ЗАКОН ТЕРМАДИНАМИКИ.'", 14)) << key;
    EXPECT_TRUE(shows_text(frame, 14, 30, "НАЖМИТЕ КЛАВИШУ - ESC.", 10)) << key;
    EXPECT_TRUE(blank_cells(frame, 23, 2, 79)) << key;
  }
  EXPECT_TRUE(
      shows_text(end_screen, 10, 4, "ВЫ СВОИЛИ МАТЕРИАЛ 2 РАЗДЕЛА. УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ МАТЕРИАЛА 3 РАЗДЕЛА", 10));

  // Only page 5 pauses, after oxygen and after ammonia.
  EXPECT_EQ(run.events_of("pause"), (std::vector<std::string>{"pause 15000", "pause 15000"}));
}

TEST(HeatcapFlow, EscapeAtAContinuePromptEndsAtOnce) {
  for (const std::string& before : {std::string(), std::string(kTheoryPages) + std::string(kMolarHeatRight),
                                    to_mass_heat_task() + std::string(kMassHeatRight)}) {
    const Scenario run = run_heatcap(before + "<Esc>");
    EXPECT_TRUE(ended(run)) << before;
    EXPECT_EQ(run.frames.size(), keys_in(before) + run.events_of("pause").size() + 1) << before;
  }
}

// Exhausted questions keep their counters at the limit; the restart point sets them to 0,
// so the questions are asked again with all their attempts.
TEST(HeatcapFlow, EscapeAtTheBackPromptGoesToPageOneWithFreshCounters) {
  const std::string wrong_page5 = "1 <Enter> 1 <Enter> 1 <Enter> 4 <Enter> 4 <Enter> 2 <Enter> 4 <Enter> 2 <Enter> ";
  const std::string first_time =
      std::string(kTheoryPages) + wrong_page5 + "<Enter> 1 <Enter> 1 <Enter> 0.017 <Enter> 0.032 <Enter> ";
  const std::string back = first_time + "<Esc> ";
  const Scenario run = run_heatcap(back + std::string(kTheoryPages) + "1 <Enter> 1 <Enter> ");
  ASSERT_TRUE(run.exhausted);

  const Frame& page1 = frame_at_key(run, keys_in(back));
  EXPECT_TRUE(shows_text(page1, 2, 25, kSectionHeading, 14));
  EXPECT_TRUE(shows_text(page1, 4, 4, kFirstLine, 15));
  EXPECT_TRUE(shows_text(page1, 23, 26, kContinueLabel, 15));

  // Oxygen's mмCv again: two wrong entries, and the third attempt is being asked.
  const Frame& third_attempt = run.last_frame();
  EXPECT_TRUE(shows_text(third_attempt, 17, 10, kIsochoricLabel, 15));
  EXPECT_TRUE(shows_text(third_attempt, 17, 25, "? ", 15));
  EXPECT_TRUE(blank_cells(third_attempt, 17, 28, 38));
  EXPECT_TRUE(blank_cells(third_attempt, 18, 10, 38));

  // Hydrogen sulphide on page 6 is asked again too.
  const Scenario again = run_heatcap(back + to_molar_mass_task() + "1 <Enter> ");
  ASSERT_TRUE(again.exhausted);
  EXPECT_TRUE(shows_text(again.last_frame(), 6, 6,
                         "Для сероводорода mм = "
                         "? ",
                         15));
  EXPECT_TRUE(blank_cells(again.last_frame(), 7, 6, 40));
}

}  // namespace
}  // namespace course::heatcap::testing
