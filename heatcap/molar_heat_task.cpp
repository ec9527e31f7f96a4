#include "heatcap/molar_heat_task.hpp"

#include <cstddef>
#include <string_view>

#include "heatcap/count_pause.hpp"
#include "heatcap/entry.hpp"
#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/outcome.hpp"
#include "screen/page.hpp"

namespace course::heatcap {
namespace {

constexpr int kAttemptLimit = 3;
constexpr int kLabelRow = 16;
constexpr int kIsochoricRow = 17;
constexpr int kIsobaricRow = 18;
constexpr int kRevealColumn = 24;  // one left of the entry field
constexpr int kEntryWidth = 10;    // "? " and the entry
constexpr int kAnswerWidth = 15;   // entry and reveal together: columns 24 to 38
constexpr long kPauseSteps = 15000;

constexpr TextItem kQuestionTexts[] = {
    {14, 4, 15, "Укажите молярные изохорные и изобарные теплоемкости следующих газов,"_cp},
    {15, 2, 15, "выбирая номера вариантов ответа:"_cp},
    {16, 50, 15, "1) 12.6 Дж/(моль·K)"_cp},
    {17, 50, 15, "2) 37.5 Дж/(моль·K)"_cp},
    {18, 50, 15, "3) 20.9 Дж/(моль·K)"_cp},
    {19, 50, 15, "4) 29.2 Дж/(моль·K)"_cp},
};

struct Question {
  int right;
  Text reveal;
  std::string_view answer;  // its id in reports
};

struct Gas {
  Text label;  // written over the one before; the shorter ones are padded with blanks
  Question isochoric;
  Question isobaric;
  bool cleared_after;  // the last gas's answers stay under the continue prompt
};

constexpr Gas kGases[] = {
    {"Для кислорода,"_cp, {3, "правильно - 3"_cp, "heatcap-1-1"}, {4, "правильно - 4"_cp, "heatcap-1-2"}, true},
    {"Для аммиака,  "_cp, {4, "правильно - 4"_cp, "heatcap-1-3"}, {2, "правильно - 2"_cp, "heatcap-1-4"}, true},
    {"Для сероводорода,  "_cp, {4, "правильно - 4"_cp, "heatcap-1-5"}, {2, "правильно - 2"_cp, "heatcap-1-6"}, false},
};

// Written in the colour in force, which is the gas label's white.
constexpr TextItem kIsochoricLabel{kIsochoricRow, 10, kCurrentColour, "mмCv:"_cp};
// Rewritten in white before every attempt: a red reveal on the row above leaves red in force.
constexpr TextItem kIsobaricLabel{kIsobaricRow, 10, 15, "mмCp:"_cp};

// One question: a wrong entry is only blanked; after the last attempt the right number is
// shown in red, and the red stays in force. True if it was answered right.
bool ask(Screen& screen, int row, const Question& question, int& attempts, const TextItem* before_attempt) {
  while (attempts < kAttemptLimit) {
    ++attempts;
    if (before_attempt != nullptr) write_item(screen, *before_attempt);
    if (read_choice(screen, row, question.right, question.answer)) {
      attempts = 0;
      return true;
    }
    blank_field(screen, row, kEntryColumn, kEntryWidth);
  }
  write_item(screen, {row, kRevealColumn, 12, question.reveal});
  return false;
}

}  // namespace

void molar_heat_capacity_task(Screen& screen, MolarHeatAttempts& attempts) {
  write_table(screen, kQuestionTexts);
  std::size_t question = 0;
  // The page goes on after a revealed answer; only a page without one is a passed task.
  bool all_right = true;
  for (const Gas& gas : kGases) {
    write_item(screen, {kLabelRow, 6, 15, gas.label});
    write_item(screen, kIsochoricLabel);
    all_right &= ask(screen, kIsochoricRow, gas.isochoric, attempts[question++], nullptr);
    all_right &= ask(screen, kIsobaricRow, gas.isobaric, attempts[question++], &kIsobaricLabel);
    if (gas.cleared_after) {
      // Let the student see the answers (and any reveal) before they go.
      count_pause(screen, kPauseSteps);
      blank_field(screen, kIsochoricRow, kRevealColumn, kAnswerWidth);
      blank_field(screen, kIsobaricRow, kRevealColumn, kAnswerWidth);
    }
  }
  screen.set_color(15, kPageBackground);
  if (all_right) report_task_passed(screen, "heatcap-1");
}

}  // namespace course::heatcap
