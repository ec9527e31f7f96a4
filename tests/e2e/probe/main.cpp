/*
 * Runs the probe course in a window on the SDL platform.
 */
#include "platform/sdl/run.hpp"
#include "tests/e2e/probe/probe_course.hpp"

int main() { return course::sdl::run_in_window(course::e2e::kProbeCourse); }
