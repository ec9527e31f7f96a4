// Key scripts of the section: the plain way through and the right answers of each task, to
// be joined into the runs of the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "gaslaws/course.hpp"
#include "tests/support/scenario.hpp"

namespace course::gaslaws::testing {

// Nine continue prompts and ENTER at the self-check question: the first task page.
inline constexpr std::string_view kThroughTheory =
    "<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter>";

// Task page 1: the formula, then the expected set of normal-conditions values.
inline constexpr std::string_view kRightChoice = "2 <Enter>";
inline constexpr std::string_view kRightSet = "101325 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.029 <Enter>";
inline constexpr std::string_view kWrongSet = "101325 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.03 <Enter>";

// Task page 2: the three given gases and a fourth of the student's choice.
inline constexpr std::string_view kRightMolarMasses = "0.032 <Enter> 0.044 <Enter> 0.017 <Enter> 0.004 <Enter>";

// Task page 3: the formula, then the five given values.
inline constexpr std::string_view kCylinderChoice = "1 <Enter>";
inline constexpr std::string_view kCylinderValues =
    "18 <Enter> 0.1 <Enter> 259.8 <Enter> 293.16 <Enter> 343.16 <Enter>";

// The continue prompt that closes a solved task.
inline constexpr std::string_view kNext = "<Enter>";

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
