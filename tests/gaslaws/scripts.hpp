// Key scripts of the section: the plain way through and the right answers of each task, to
// be joined into the runs of the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "gaslaws/course.hpp"
#include "tests/gaslaws/keys.hpp"  // kThroughTheory, kRightSet ...: made from tests/gaslaws/keys/*.keys
#include "tests/support/scenario.hpp"

namespace course::gaslaws::testing {

inline std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) {
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

inline course::testing::Run run(std::initializer_list<std::string_view> parts) {
  return course::testing::run_script(kCourse, join(parts));
}

// The whole course answered right, up to the end screen's wait.
inline std::string to_end_screen() {
  return join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses, kNext, kCylinderChoice,
               kCylinderValues, kNext});
}

}  // namespace course::gaslaws::testing
