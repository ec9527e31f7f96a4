/*
 * Keeps the right answers of three courses as constant tables and hands them to the benchmarks as
 * key scripts. Each table lists one course's pages in the order they appear, and kRuns joins it to
 * the course object and to a loop that leads back to the first page. Scripts are built by joining
 * the page entries in table order, so a row that is missing or out of place shifts the keys of the
 * pages after it. The spans and string views point at static data, so a CourseRun can be copied
 * and kept.
 */
#include "bench/course_runs.hpp"

#include <array>

#include "firstlaw/course.hpp"
#include "gaslaws/course.hpp"
#include "heatcap/course.hpp"

namespace course::bench {

namespace {

// A task's row holds each answer followed by its <Enter>, and the extra <Enter> at the end leaves
// the page. Row positions matter elsewhere: the window pixel benchmark asks for the keys before
// index 3 to reach boyle_mariotte.
constexpr std::array<PageKeys, 14> kGaslawsPages{{
    {"thermodynamics", "<Enter>"},
    {"system_kinds", "<Enter>"},
    {"state_parameters", "<Enter>"},
    {"boyle_mariotte", "<Enter>"},
    {"gay_lussac", "<Enter>"},
    {"charles", "<Enter>"},
    {"clapeyron", "<Enter>"},
    {"mendeleev", "<Enter>"},
    {"mendeleev_clapeyron", "<Enter>"},
    {"self_check", "<Enter>"},
    {"gas_constant_task", "2 <Enter> 101325 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.029 <Enter> <Enter>"},
    {"specific_constant_task", "0.032 <Enter> 0.044 <Enter> 0.017 <Enter> 0.004 <Enter> <Enter>"},
    {"cylinder_task", "1 <Enter> 18 <Enter> 0.1 <Enter> 259.8 <Enter> 293.16 <Enter> 343.16 <Enter> <Enter>"},
    {"end_screen", "<Esc>"},
}};

constexpr std::array<PageKeys, 8> kHeatcapPages{{
    {"heat_capacity_kinds", "<Enter>"},
    {"isochoric_isobaric", "<Enter>"},
    {"heat_capacity_scheme", "<Enter>"},
    {"degrees_of_freedom", "<Enter>"},
    {"molar_heat_task", "3 <Enter> 4 <Enter> 4 <Enter> 2 <Enter> 4 <Enter> 2 <Enter> <Enter>"},
    {"molar_mass_task", "0.034 <Enter> 0.017 <Enter> 0.032 <Enter> <Enter>"},
    {"mass_heat_task", "5 <Enter> 6 <Enter> 3 <Enter> 2 <Enter> 1 <Enter> 4 <Enter> <Enter>"},
    {"end_screen", "<Esc>"},
}};

constexpr std::array<PageKeys, 5> kFirstlawPages{{
    {"first_law", "<Enter>"},
    {"work_diagram", "<Enter>"},
    {"work_integral", "<Enter>"},
    {"entropy", "<Enter>"},
    {"end_screen", "<Esc>"},
}};

// ESC at a back prompt goes to the restart point, which shows the first page again: the
// theory pages of gaslaws and firstlaw; heatcap through its first two tasks (typed digits
// and their echo, answers checked, the pauses after each gas).
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): only the courses' addresses are taken
const std::array<CourseRun, 3> kRuns{{
    {&gaslaws::kCourse, kGaslawsPages, "<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Esc>"},
    {&heatcap::kCourse, kHeatcapPages,
     "<Enter> <Enter> <Enter> <Enter> 3 <Enter> 4 <Enter> 4 <Enter> 2 <Enter> 4 <Enter> 2 <Enter> <Enter> "
     "0.034 <Enter> 0.017 <Enter> 0.032 <Enter> <Esc>"},
    {&firstlaw::kCourse, kFirstlawPages, "<Enter> <Enter> <Enter> <Esc>"},
}};

}  // namespace

std::span<const CourseRun> course_runs() { return kRuns; }

// The match on the course's name is exact; an unknown name gives null, which the caller has to
// rule out before using the result.
const CourseRun* find_run(std::string_view program) {
  for (const CourseRun& run : kRuns) {
    if (run.course->name == program) return &run;
  }
  return nullptr;
}

// An index past the last page stops at the end of the table, which is what whole_way relies on.
// Index 2 of firstlaw gives "<Enter> <Enter> ", and index 0 an empty string.
std::string keys_before(const CourseRun& run, std::size_t index) {
  std::string out;
  for (std::size_t i = 0; i < index && i < run.pages.size(); ++i) {
    out += run.pages[i].keys;
    out += ' ';
  }
  return out;
}

std::string whole_way(const CourseRun& run) { return keys_before(run, run.pages.size()); }

}  // namespace course::bench
