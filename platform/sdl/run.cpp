#include "platform/sdl/run.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/sdl/sdl_platform.hpp"

namespace course::sdl {

int run_in_window(const Course& course) {
  std::optional<SdlPlatform> platform;
  try {
    platform.emplace(course.name, course.title);
  } catch (const WindowError& e) {
    const std::string name(course.name);
    std::fprintf(stderr, "%s: cannot open a window: %s\n", name.c_str(), e.what());
    return 1;
  }
  return run_course(*platform, course);
}

}  // namespace course::sdl
