#include "gaslaws/gas_constant_task.hpp"

#include <string>

#include "gaslaws/formula_choice.hpp"
#include "screen/arithmetic.hpp"
#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/furniture.hpp"
#include "screen/input.hpp"
#include "screen/report.hpp"

namespace course::gaslaws {

namespace {

constexpr int kParameterColumn = 7;
// A refused set blanks the heading of the entries from its last word on (its colon too);
// the next attempt writes it again. The entries themselves are written over in place.
constexpr int kBlankRow = 10;
constexpr int kBlankColumn = 33;
constexpr int kBlankWidth = 15;

// Reads the five quantities in order; true if their weighted sum is the target.
bool parameters_are_right(Screen& screen) {
  write_item(screen, kParametersRequest);
  std::array<float, kParameters.size()> typed{};
  std::array<std::string, kParameters.size()> entries;
  for (std::size_t i = 0; i < kParameters.size(); ++i) {
    screen.locate(kParameters[i].row, kParameterColumn);
    typed[i] = read_single(screen, kParameters[i].prompt);
    entries[i] = screen.last_entry();
  }
  // Only once all five are typed are they scaled, so a product that overflows stops the
  // program after the last entry, not in the middle of the set. Each term is rounded to
  // single precision on its own before it enters the sum, so 10000 x 0.0224 counts as
  // 223.99998..., not 224.
  std::array<float, kParameters.size()> scaled{};
  for (std::size_t i = 0; i < kParameters.size(); ++i) {
    scaled[i] = store_single(Extended(kParameters[i].factor) * Extended(typed[i]));
  }
  const auto& [p, a, b, n, c] = scaled;
  // The sum keeps 64 bits until its one rounding; the first addition is a + P, which is
  // exactly P + a.
  const float sum = store_single((((Extended(a) + Extended(p)) + Extended(b)) + Extended(n)) + Extended(c));
  // The set is judged as a whole, so each of its answers gets the set's verdict.
  const bool right = sum == kWeightedSumTarget;
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    report_answer(screen, kParameters[i].answer, entries[i], typed[i], right);
  return right;
}

}  // namespace

void show_gas_constant_task(Screen& screen, AttemptCounters& counters) {
  write_item(screen, kGasConstantQuestion);
  show_formula_list(screen);
  ask_formula_choice(screen, counters.formula_choice, kGasConstantChoice);

  for (;;) {
    if (counters.parameter_entry >= kParameterAttempts) {
      failure_notice(screen);
      restart(screen);
    }
    ++counters.parameter_entry;
    if (parameters_are_right(screen)) break;
    beep_tone(screen, 1000, 5);
    screen.locate(kBlankRow, kBlankColumn);
    screen.set_color(15, kPageBackground);
    screen.print_spaces(kBlankWidth);
  }

  report_task_passed(screen, "gaslaws-1");
  write_table(screen, kGasConstantConfirmation);
}

}  // namespace course::gaslaws
