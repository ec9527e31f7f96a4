// A small course that stands in for the programs where the real-window tests need what no
// program page offers on its own: the line editor, a tone, a counting pause, the break key
// and an error stop, each one key away.
#pragma once

#include "screen/furniture.hpp"

namespace course::e2e {

inline constexpr long kProbePauseSteps = 40000;  // 2 s in the window

// Page 1: "x = " entry, its value, a tone, a counting pause, then "после паузы" and the
// continue prompt. Page 2: a text (where a break request ends the program), the "w = "
// entry (1e39 there stops on error 6), its value, a tone, and the end screen's wait for ESC.
extern const Course kProbeCourse;

}  // namespace course::e2e
