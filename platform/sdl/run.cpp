/*
 * Opens the platform inside an optional so that only a failed window opening is caught here;
 * whatever run_course throws passes on to the caller.
 */
#include "platform/sdl/run.hpp"

#include <optional>
#include <string>

#include "platform/sdl/sdl_platform.hpp"

namespace course::sdl {

int run_in_window(const Course& course) {
  std::optional<SdlPlatform> platform;
  try {
    platform.emplace(course.name, course.title);
  } catch (const WindowError& e) {
    tell_why_it_stopped(std::string(course.title), std::string(course.name) + ": cannot open a window: " + e.what());
    return 1;
  }
  return run_course(*platform, course);
}

}  // namespace course::sdl
