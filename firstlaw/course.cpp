#include "firstlaw/course.hpp"

#include "screen/display.hpp"

namespace course::firstlaw {
namespace {

void pages(Screen& s) {
  continue_prompt(s);
  wait_for_escape(s);
}

}  // namespace

const Course kCourse{
    "firstlaw", "Первый закон термодинамики",
    Furniture{638, 348, BackPromptLayout::kEnterFirst, 17},
    {"ПЕРВЫЙ ЗАКОН ТЕРМОДИНАМИКИ"_cp, 27},
    pages};

}  // namespace course::firstlaw
