/*
 * Runs the question page as whole passes: ask_pass puts all the questions and only counts the
 * right answers, and mass_heat_capacity_task judges the count, then either finishes or wipes the
 * fields for another pass. The pass counter belongs to the caller and is only raised here.
 */
#include "heatcap/mass_heat_task.hpp"

#include <iterator>
#include <string_view>

#include "heatcap/count_pause.hpp"
#include "heatcap/entry.hpp"
#include "screen/page.hpp"
#include "screen/report.hpp"

namespace course::heatcap {

using namespace mass_heat;

namespace {

constexpr int kEntryWidth = 10;
constexpr int kMessageWidth = 20;    // also covers the longest gas label
constexpr long kPauseSteps = 50000;  // long enough to read "Неправильно!"
constexpr TextItem kWrongPass{18, 6, 12, "Неправильно!"_cp};
constexpr TextItem kPassed{21, 20, 15, "Вы правильно выбрали значения теплоемкостей"_cp};

// One pass: every question once, nothing shown after an entry. Returns the right answers.
int ask_pass(Screen& screen) {
  int correct = 0;
  for (const Gas& gas : kGases) {
    write_item(screen, {kLabelRow, 6, 15, gas.label});
    write_item(screen, kIsochoricLabel);
    // The numbers are options of the list: oxygen's 20.9 J/(mol·K) over 0.032 kg/mol gives 653.1,
    // which is option 5.
    if (read_choice(screen, kIsochoricRow, gas.isochoric, gas.isochoric_answer)) ++correct;
    write_item(screen, kIsobaricLabel);
    if (read_choice(screen, kIsobaricRow, gas.isobaric, gas.isobaric_answer)) ++correct;
    if (gas.cleared_after) {
      blank_field(screen, kIsochoricRow, kEntryColumn, kEntryWidth);
      blank_field(screen, kIsobaricRow, kEntryColumn, kEntryWidth);
    }
  }
  return correct;
}

}  // namespace

MassTaskResult mass_heat_capacity_task(Screen& screen, int& passes) {
  write_table(screen, kOptions);
  // The test comes last, so a pass is asked even if the counter arrives at the limit; from 0, the
  // third failed pass ends the loop.
  do {
    ++passes;
    if (ask_pass(screen) == kAnswersPerPass) {
      write_item(screen, kPassed);
      report_task_passed(screen, "heatcap-3");
      return MassTaskResult::kPassed;
    }
    write_item(screen, kWrongPass);
    count_pause(screen, kPauseSteps);
    // The blanks start at the message's own column, and 20 of them cover its 12 characters.
    blank_field(screen, kWrongPass.row, kWrongPass.col, kMessageWidth);
    blank_field(screen, kLabelRow, 6, kMessageWidth);
    blank_field(screen, kIsochoricRow, kEntryColumn, kEntryWidth);
    blank_field(screen, kIsobaricRow, kEntryColumn, kEntryWidth);
  } while (passes < kPassLimit);
  blank_field(screen, kIsochoricRow, kIsochoricLabel.col, kEntryWidth);
  blank_field(screen, kIsobaricRow, kIsobaricLabel.col, kEntryWidth);
  return MassTaskResult::kFailed;
}

}  // namespace course::heatcap
