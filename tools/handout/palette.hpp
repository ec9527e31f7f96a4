// The colours of the printed picture. On paper the screen's blue would take a sheet of ink
// and its white text would vanish, so the print palette turns the page white and the text
// black and darkens the bright colours until they read on white; the screen palette keeps
// the course's own colours.
#pragma once

#include "screen/frame.hpp"

namespace course::handout {

enum class Colours { kPrint, kScreen };

// What colour number `colour` of `frame` prints as.
Rgb printed_colour(const Frame& frame, int colour, Colours colours);

}  // namespace course::handout
