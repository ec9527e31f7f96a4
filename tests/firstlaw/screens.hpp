// What the first law section shows, for its scenario tests: its five screens as met on the
// plain way through, and helpers to compare pictures and texts.
#pragma once

#include <string>

#include "screen/cp866.hpp"
#include "screen/frame.hpp"
#include "tests/support/scenario.hpp"

namespace course::firstlaw::testing {

// Screens of the plain way through, in order: pages 1 to 4 and the closing (end) screen.
enum ScreenIndex { kPage1, kPage2, kPage3, kPage4, kClosingScreen, kScreenCount };

// The frames of the plain way through (ENTER four times), each saved at its prompt.
const course::testing::Run& plain_run();
const Frame& screen_frame(ScreenIndex screen);

// Same pixels and the same background.
bool same_picture(const Frame& a, const Frame& b);

}  // namespace course::firstlaw::testing
