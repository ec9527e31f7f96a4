// Small looks at a frame that the flow and task tests share.
#pragma once

#include "gaslaws/course.hpp"
#include "screen/frame.hpp"
#include "tests/support/scenario.hpp"

namespace course::gaslaws::testing {

// The failure notice: its red first line from row 17, column 15 and its green second line
// from row 19, column 30.
inline bool shows_failure_notice(const Frame& frame) {
  return course::testing::cell_colour(frame, 17, 15) == 12 && course::testing::cell_colour(frame, 19, 30) == 10;
}

// The end screen: its green first line from row 10, column 4.
inline bool shows_end_screen(const Frame& frame) { return course::testing::cell_colour(frame, 10, 4) == 10; }

// Cells col_from..col_to of a row are all blank.
inline bool blank(const Frame& frame, int row, int col_from, int col_to) {
  for (int col = col_from; col <= col_to; ++col) {
    if (course::testing::cell_colour(frame, row, col) != 0) return false;
  }
  return true;
}

inline bool same_picture(const Frame& a, const Frame& b) {
  return a.pixels == b.pixels && a.background == b.background;
}

// The first screen as a fresh start shows it.
inline const Frame& first_screen() {
  static const course::testing::Run fresh = course::testing::run_script(kCourse, "");
  return fresh.last_frame();
}

// The run stopped on this key and nothing came after it but the end.
inline bool ended_on(const course::testing::Run& run, std::string_view key_event) {
  const auto& e = run.events;
  return !run.exhausted && e.size() >= 2 && e.back() == "end" && e[e.size() - 2] == key_event;
}

}  // namespace course::gaslaws::testing
