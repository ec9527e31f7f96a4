/*
 * Leads through two pages in a straight line, each reading a number, printing it and sounding the
 * same tone, so a key script must answer in that order. The first page ends at the continue
 * prompt, the second waits for ESC.
 */
#include "tests/e2e/probe/probe_course.hpp"

#include "screen/display.hpp"
#include "screen/input.hpp"

namespace course::e2e {
namespace {

void pages(Screen& s) {
  s.set_color(15, 9);
  s.locate(4, 2);
  const float x = read_single(s, "x = "_cp);
  s.locate(6, 2);
  s.print_number(x);
  beep_tone(s, 1000, 5);
  s.platform().count_pause(kProbePauseSteps, s.frame(), s.keys());
  s.locate(8, 2);
  s.print_text("после паузы"_cp);
  continue_prompt(s);

  s.locate(4, 2);
  s.print_text("Вторая страница"_cp);
  s.locate(6, 2);
  const float w = read_single(s, "w = "_cp);
  s.locate(8, 2);
  s.print_number(w);
  beep_tone(s, 1000, 5);
  wait_for_escape(s);
}

}  // namespace

const Course kProbeCourse{
    "e2e_probe", "Проба окна", Furniture{638, 348, BackPromptLayout::kEnterFirst, 17}, {"ПРОБА"_cp, 37}, pages};

}  // namespace course::e2e
