/*
 * Writes the list of equations, then reads the choice until it is right or the attempts are used
 * up. The caller owns the counter, so the count outlives the call.
 */
#include "gaslaws/formula_choice.hpp"

#include "screen/colours.hpp"
#include "screen/display.hpp"
#include "screen/furniture.hpp"
#include "screen/input.hpp"
#include "screen/report.hpp"

namespace course::gaslaws {

namespace {

constexpr int kFieldRow = 6;
constexpr int kFieldColumn = 51;  // right after the line that asks for the choice
constexpr int kFieldColour = 10;
constexpr int kFieldWidth = 20;

}  // namespace

void show_formula_list(Screen& screen) {
  screen.set_color(15, kPageBackground);
  write_table(screen, kFormulaList);
}

void ask_formula_choice(Screen& screen, int& counter, const FormulaChoice& choice) {
  for (;;) {
    // Tested before each read: with two attempts the counter passes at 0 and 1, and after the
    // second wrong answer it arrives here as 2.
    if (counter >= choice.attempts) {
      failure_notice(screen);
      restart(screen);
    }
    ++counter;
    screen.locate(kFieldRow, kFieldColumn);
    screen.set_color(kFieldColour, kPageBackground);
    const float x = read_single(screen, "");
    const bool right = choice.right.holds(x);
    report_answer(screen, choice.answer, x, right);
    if (right) return;
    // A wrong number outside this range, such as 4, is refused without the tone.
    if (choice.beeps.holds(x)) beep_tone(screen, 1000, 5);
    screen.locate(kFieldRow, kFieldColumn);
    screen.set_color(kFieldColour, kPageBackground);
    screen.print_spaces(kFieldWidth);
  }
}

}  // namespace course::gaslaws
