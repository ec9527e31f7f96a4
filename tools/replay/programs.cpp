/*
 * Matches the exact name against each course's own; the result points to a shared constant, not a
 * copy.
 */
#include "tools/replay/programs.hpp"

#include "firstlaw/course.hpp"
#include "gaslaws/course.hpp"
#include "heatcap/course.hpp"

namespace course {

const Course* find_course(std::string_view name) {
  for (const Course* c : {&gaslaws::kCourse, &heatcap::kCourse, &firstlaw::kCourse}) {
    if (c->name == name) return c;
  }
  return nullptr;
}

}  // namespace course
