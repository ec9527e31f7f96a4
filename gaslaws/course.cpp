#include "gaslaws/course.hpp"

#include "screen/display.hpp"

namespace course::gaslaws {
namespace {

void pages(Screen& s) {
  continue_prompt(s);
  wait_for_escape(s);
}

}  // namespace

const Course kCourse{
    "gaslaws", "Термодинамика идеальных газов",
    Furniture{638, 348, BackPromptLayout::kEnterFirst, 17},
    {"ТЕРМОДИНАМИКА ИДЕАЛЬНЫХ ГАЗОВ"_cp, 25},
    pages};

}  // namespace course::gaslaws
