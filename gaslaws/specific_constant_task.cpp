#include "gaslaws/specific_constant_task.hpp"

#include <cstdint>

#include "screen/arithmetic.hpp"
#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/input.hpp"
#include "screen/report.hpp"

namespace course::gaslaws {

namespace {

constexpr int kEntryColumn = 6;
// A refused entry is blanked from the blank after its question mark over 15 columns; the
// prompt and the question mark stay.
constexpr int kBlankColumn = 12;
constexpr int kBlankWidth = 15;
constexpr double kUniversalGasConstant = 8.314;  // kJ/(mol K), held in double precision

// Reads the molar mass until 1000 x mм (in single precision) lies in the question's range.
float read_molar_mass(Screen& screen, const MolarMassQuestion& q) {
  for (;;) {
    screen.locate(q.entry_row, kEntryColumn);
    const float molar_mass = read_single(screen, kMolarMassPrompt);
    const float grams = store_single(Extended(1000) * Extended(molar_mass));
    const bool right = q.low <= grams && grams <= q.high;
    report_answer(screen, q.answer, molar_mass, right);
    if (right) return molar_mass;
    screen.locate(q.entry_row, kBlankColumn);
    screen.set_color(15, kPageBackground);
    screen.print_spaces(kBlankWidth);
  }
}

}  // namespace

void show_specific_constant_task(Screen& screen) {
  for (const MolarMassQuestion& q : kMolarMassQuestions) {
    write_item(screen, {q.question_row, 4, 15, q.question});
    const float molar_mass = read_molar_mass(screen, q);
    const std::int16_t r = store_int16(divide(Extended(kUniversalGasConstant), Extended(molar_mass)));
    screen.locate(q.result_row, kEntryColumn);
    screen.print_text(kResultLabel);
    screen.print_number(static_cast<float>(r));
    for (const Text piece : kResultUnit) screen.print_text(piece);
    screen.end_line();
  }
  report_task_passed(screen, "gaslaws-2");
}

}  // namespace course::gaslaws
