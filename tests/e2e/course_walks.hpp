// The ways through each program that every build of it is walked in a window: the main
// path to its end and a way that fails (attempts used up, a number too large, a restart).
#pragma once

#include <string>
#include <vector>

namespace course::e2e {

struct CourseWalk {
  std::string what;
  std::string program;
  std::string script;  // replay tokens; the last key ends the program
  int exit_status;
};

const std::vector<CourseWalk>& course_walks();

}  // namespace course::e2e
