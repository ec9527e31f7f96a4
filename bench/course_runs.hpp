// The runs the benchmarks time: for each program, the right-answer way from the first page
// to the end, cut into its pages, and the loop of keys the window benchmark repeats.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/furniture.hpp"

namespace course::bench {

// One page of a run and the keys it takes: its answers and the key that leaves it.
struct PageKeys {
  std::string_view name;
  std::string_view keys;
};

struct CourseRun {
  const Course* course;
  std::span<const PageKeys> pages;
  // Keys from the first page's prompt back to that same prompt (through a restart), all of
  // which change the screen: the window benchmark times each of them.
  std::string_view loop;
};

// gaslaws, heatcap, firstlaw.
std::span<const CourseRun> course_runs();
const CourseRun* find_run(std::string_view program);

// The keys before page `index` (0: none, the page is drawn by the start sequence).
std::string keys_before(const CourseRun& run, std::size_t index);
// The whole way, up to and including the key that ends the program.
std::string whole_way(const CourseRun& run);

}  // namespace course::bench
