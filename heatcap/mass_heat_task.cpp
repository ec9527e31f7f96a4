#include "heatcap/mass_heat_task.hpp"

#include <iterator>
#include <string_view>

#include "heatcap/count_pause.hpp"
#include "heatcap/entry.hpp"
#include "screen/outcome.hpp"
#include "screen/page.hpp"

namespace course::heatcap {
namespace {

constexpr int kPassLimit = 3;
constexpr int kLabelRow = 15;
constexpr int kIsochoricRow = 16;
constexpr int kIsobaricRow = 17;
constexpr int kEntryWidth = 10;
constexpr int kMessageWidth = 20;  // also covers the longest gas label
constexpr long kPauseSteps = 50000;  // long enough to read "Неправильно!"

constexpr TextItem kOptions[] = {
    {14, 3, 15, "Укажите массовую изохорную и изобарную теплоемкость, используя данные таблици"_cp},
    {15, 50, 15, "1) - 858.8  Дж/(кг·K)"_cp},
    {16, 50, 15, "2) - 220.5  Дж/(кг·K)"_cp},
    {17, 50, 15, "3) - 171.7  Дж/(кг·K)"_cp},
    {18, 50, 15, "4) - 1102.9 Дж/(кг·K)"_cp},
    {19, 50, 15, "5) - 653.1  Дж/(кг·K)"_cp},
    {20, 50, 15, "6) - 912.5  Дж/(кг·K)"_cp},
};

struct Gas {
  Text label;
  int isochoric;
  int isobaric;
  bool cleared_after;  // the last gas's entries stay for the verdict
  std::string_view isochoric_answer;  // the answers' ids in reports
  std::string_view isobaric_answer;
};

constexpr Gas kGases[] = {
    {"Для кислорода,"_cp, 5, 6, true, "heatcap-3-1", "heatcap-3-2"},
    {"Для аммиака,  "_cp, 3, 2, true, "heatcap-3-3", "heatcap-3-4"},
    {"Для сероводорода,  "_cp, 1, 4, false, "heatcap-3-5", "heatcap-3-6"},
};
constexpr int kAnswersPerPass = 2 * static_cast<int>(std::size(kGases));

constexpr TextItem kIsochoricLabel{kIsochoricRow, 10, 15, "mмCv:"_cp};
constexpr TextItem kIsobaricLabel{kIsobaricRow, 10, 15, "mмCp:"_cp};
constexpr TextItem kWrongPass{18, 6, 12, "Неправильно!"_cp};
constexpr TextItem kPassed{21, 20, 15, "Вы правильно выбрали значения теплоемкостей"_cp};

// One pass: every question once, nothing shown after an entry. Returns the right answers.
int ask_pass(Screen& screen) {
  int correct = 0;
  for (const Gas& gas : kGases) {
    write_item(screen, {kLabelRow, 6, 15, gas.label});
    write_item(screen, kIsochoricLabel);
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
  do {
    ++passes;
    if (ask_pass(screen) == kAnswersPerPass) {
      write_item(screen, kPassed);
      report_task_passed(screen, "heatcap-3");
      return MassTaskResult::kPassed;
    }
    write_item(screen, kWrongPass);
    count_pause(screen, kPauseSteps);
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
