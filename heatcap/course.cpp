#include "heatcap/course.hpp"

#include "screen/display.hpp"

namespace course::heatcap {
namespace {

void pages(Screen& s) {
  continue_prompt(s);
  wait_for_escape(s);
}

}  // namespace

const Course kCourse{
    "heatcap", "Теплоемкость идеальных газов",
    Furniture{639, 349, BackPromptLayout::kEscapeFirst, 21},
    {"ТЕПЛОЕМКОСТЬ ИДЕАЛЬНЫХ ГАЗОВ"_cp, 25},
    pages};

}  // namespace course::heatcap
