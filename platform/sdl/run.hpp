// The real window: runs a course in an SDL2 window with the keyboard and the sound card.
#pragma once

#include "screen/furniture.hpp"

namespace course::sdl {

// Opens the window, runs the course, closes the window; returns the exit status.
int run_in_window(const Course& course);

}  // namespace course::sdl
