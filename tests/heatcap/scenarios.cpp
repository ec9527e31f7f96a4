/*
 * Builds key scripts for the section, each longer one on the shorter, runs them against the course
 * and picks screens out of the result. A run holds an event log and a list of frames in step with
 * it: the nth "frame " line belongs to the nth stored frame. The finders walk the log and count
 * those lines to turn a key or a pause into a frame.
 */
#include "tests/heatcap/scenarios.hpp"

#include "heatcap/course.hpp"
#include "platform/headless/headless.hpp"

namespace course::heatcap::testing {

std::string to_molar_mass_task() { return std::string(kTheoryPages) + std::string(kMolarHeatRight) + "<Enter> "; }

std::string to_mass_heat_task() { return to_molar_mass_task() + std::string(kMolarMassRight) + "<Enter> "; }

Scenario run_heatcap(std::string_view script) { return course::testing::run_script(kCourse, script); }

std::size_t keys_in(std::string_view script) { return headless::parse_script(script).size(); }

namespace {

bool starts_with(const std::string& line, std::string_view word) { return line.rfind(word, 0) == 0; }

}  // namespace

const Frame& frame_at_key(const Scenario& run, std::size_t index) {
  std::size_t frame = 0;
  std::size_t key = 0;
  for (const std::string& line : run.events) {
    if (starts_with(line, "frame ")) ++frame;
    // The key count is compared before it goes up, so index 0 matches the first key line; `frame`
    // is a count, hence the minus one.
    if (starts_with(line, "key ") && key++ == index) return run.frames.at(frame - 1);
  }
  // The script ran out first: the program was waiting for this key on the last screen.
  return run.frames.at(frame - 1);
}

std::vector<Frame> pause_frames(const Scenario& run) {
  std::vector<Frame> out;
  std::size_t frame = 0;
  bool after_pause = false;
  for (const std::string& line : run.events) {
    if (starts_with(line, "pause ")) after_pause = true;
    if (starts_with(line, "frame ")) {
      // The pause line comes before the line of the frame it shows, and `frame` has not gone up
      // yet, so it is that screen's index.
      if (after_pause) out.push_back(run.frames.at(frame));
      after_pause = false;
      ++frame;
    }
  }
  return out;
}

bool ended(const Scenario& run) { return !run.exhausted && !run.events.empty() && run.events.back() == "end"; }

bool blank_cells(const Frame& frame, int row, int first, int last) {
  for (int col = first; col <= last; ++col) {
    if (course::testing::cell_colour(frame, row, col) != 0) return false;
  }
  return true;
}

}  // namespace course::heatcap::testing
