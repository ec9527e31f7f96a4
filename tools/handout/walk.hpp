// A walk through a whole section on the headless platform, as a student who knows the
// answers takes it: ENTER at every prompt, the key's answers at every entry, ESC at the end.
// It keeps each page as it is first shown and as it is left.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "screen/frame.hpp"
#include "screen/furniture.hpp"

namespace course::handout {

struct WalkPage {
  Frame first;        // when the page first waits: a task page with its question and empty answer line
  Frame last;         // when it waits for the last time: a task page with its answers and what they show
  bool asks = false;  // an answer was typed on it
};

struct Walk {
  std::vector<WalkPage> pages;
  std::string script;  // the keys it typed, in course-replay's script format
};

// The course refused an answer of the key, asked for more answers than it has, or did not
// reach its end screen with every task passed.
struct WalkError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `answers`: what to type at each entry, in the order the course asks them.
Walk walk_course(const Course& course, const std::vector<std::string>& answers);

}  // namespace course::handout
