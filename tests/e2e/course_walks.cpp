#include "tests/e2e/course_walks.hpp"

#include "tests/gaslaws/scripts.hpp"
#include "tests/heatcap/scenarios.hpp"

namespace course::e2e {

namespace {

using gaslaws::testing::join;
namespace gas = gaslaws::testing;
namespace heat = heatcap::testing;

}  // namespace

const std::vector<CourseWalk>& course_walks() {
  static const std::vector<CourseWalk> walks = {
      {"gaslaws answered right to its end screen", "gaslaws", gas::to_end_screen() + " <Esc>", 0},
      {"gaslaws: a refused set beeps, the third fails the task and starts again", "gaslaws",
       join({gas::kThroughTheory, gas::kRightChoice, gas::kWrongSet, gas::kWrongSet, gas::kWrongSet, "<Enter> <Esc>"}),
       0},
      {"heatcap answered right to its end screen", "heatcap",
       join({heat::kTheoryPages, heat::kMolarHeatRight, "<Enter>", heat::kMolarMassRight, "<Enter>",
             heat::kMassHeatRight, "<Enter> <Esc>"}),
       0},
      // A slip erased, a wrong choice asked again, then a number too large for the answer.
      {"heatcap stops on error 6", "heatcap",
       join({heat::kTheoryPages, "9 <Backspace> 3 <Enter> 1 <Enter> 1e39 <Enter>"}), 6},
      // Keys that are no answer are ignored; ESC at the back prompt starts the section again.
      {"firstlaw through its pages, back once, to its end screen", "firstlaw",
       "<Enter> <Left> <Enter> <Enter> <Esc> <Enter> <Enter> <Enter> <Enter> <Enter> <Esc>", 0},
  };
  return walks;
}

}  // namespace course::e2e
