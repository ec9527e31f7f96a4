#include "heatcap/molar_heat_task.hpp"

#include <cstddef>
#include <string_view>

#include "heatcap/count_pause.hpp"
#include "heatcap/entry.hpp"
#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/page.hpp"
#include "screen/report.hpp"

namespace course::heatcap {

using namespace molar_heat;

namespace {

constexpr int kRevealColumn = 24;  // one left of the entry field
constexpr int kEntryWidth = 10;    // "? " and the entry
constexpr int kAnswerWidth = 15;   // entry and reveal together: columns 24 to 38
constexpr long kPauseSteps = 15000;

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
