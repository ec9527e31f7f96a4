#include "gaslaws/cylinder_task.hpp"

#include <cstdint>

#include "gaslaws/formula_choice.hpp"
#include "screen/arithmetic.hpp"
#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/input.hpp"
#include "screen/report.hpp"

namespace course::gaslaws {

namespace {

constexpr int kEntryColumn = 6;
// A refused value is blanked from column 11, which for T1 and T2 takes the question mark
// too; the prompt writes it again.
constexpr int kBlankColumn = 11;
constexpr int kBlankWidth = 15;
constexpr double kPascalsToAtmospheres = 1e-05;  // held in double precision

// Reads one given value until it passes its test.
float read_given_value(Screen& screen, const GivenValue& given) {
  for (;;) {
    screen.locate(given.row, kEntryColumn);
    const float value = read_single(screen, given.prompt);
    const bool right = store_single(Extended(given.factor) * Extended(value)) == given.expected;
    report_answer(screen, given.answer, value, right);
    if (right) return value;
    screen.locate(given.row, kBlankColumn);
    screen.set_color(15, kPageBackground);
    screen.print_spaces(kBlankWidth);
  }
}

// One result row: the pressure in pascals from column 4, in atmospheres from column 26.
void write_pressure_row(Screen& screen, int row, Text label, float pascals, Text pascals_unit, Text pressure,
                        std::int16_t atmospheres, Text atmospheres_unit) {
  write_item(screen, {row, 4, 15, label, kNoLineEnd});
  screen.print_number(pascals);
  screen.print_text(pascals_unit);
  screen.end_line();
  write_item(screen, {row, 26, 15, kWhichIs, kNoLineEnd});
  screen.print_text(pressure);
  screen.print_number(static_cast<float>(atmospheres));
  screen.print_text(atmospheres_unit);
  screen.end_line();
}

}  // namespace

void show_cylinder_task(Screen& screen, AttemptCounters& counters) {
  write_item(screen, kCylinderQuestion);
  write_table(screen, kCylinderGivens);
  show_formula_list(screen);
  ask_formula_choice(screen, counters.cylinder_formula_choice, kCylinderChoice);

  write_item(screen, kGivensRequest);
  std::array<float, kGivenValues.size()> values{};
  for (std::size_t i = 0; i < kGivenValues.size(); ++i) values[i] = read_given_value(screen, kGivenValues[i]);
  const auto& [m, v, r, t1, t2] = values;

  // Products and quotient keep 64 bits; each pressure is rounded once, to single precision.
  const Extended rm = Extended(r) * Extended(m);
  const float p1 = store_single(divide(rm * Extended(t1), Extended(v)));
  const float p2 = store_single(divide(rm * Extended(t2), Extended(v)));
  const std::int16_t a1 = store_int16(Extended(kPascalsToAtmospheres) * Extended(p1));
  const std::int16_t a2 = store_int16(Extended(kPascalsToAtmospheres) * Extended(p2));

  write_item(screen, kPressureLimit);
  write_pressure_row(screen, 17, kPressureAt20, p1, kPascalsComma, kLatinPressure, a1, kLatinAtmospheres);
  // NOLINTNEXTLINE(readability-suspicious-call-argument): the row's label, then its pressure symbol
  write_pressure_row(screen, 18, kPressureAt70, p2, kPascals, kCyrillicPressure, a2, kCyrillicAtmospheres);
  write_table(screen, kCylinderConclusion);
  report_task_passed(screen, "gaslaws-3");
}

}  // namespace course::gaslaws
