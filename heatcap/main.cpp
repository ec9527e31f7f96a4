/*
 * Runs the course in a window; the result becomes the exit status.
 */
#include "heatcap/course.hpp"
#include "platform/sdl/run.hpp"

int main() { return course::sdl::run_in_window(course::heatcap::kCourse); }
