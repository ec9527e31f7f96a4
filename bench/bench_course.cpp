// The course's own work, without a window: each page drawn into the frame, and each
// program's whole right-answer run through the headless platform.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchmarks.hpp"
#include "bench/course_runs.hpp"
#include "bench/step_platform.hpp"
#include "platform/headless/headless.hpp"

namespace course::bench {

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// For each page, the step of a whole run that draws it: the step after the last key of the
// page before (the first page: step 0, the start sequence with the screen's set-up).
std::vector<std::size_t> opening_steps(const CourseRun& run, const StepPlatform& timed) {
  std::vector<std::size_t> steps;
  for (std::size_t page = 0; page < run.pages.size(); ++page) {
    const int key = static_cast<int>(headless::parse_script(keys_before(run, page)).size()) - 1;
    const auto& owners = timed.key_of_step();
    const auto found = page == 0 ? owners.begin() : std::find(owners.begin(), owners.end(), key);
    steps.push_back(static_cast<std::size_t>(found - owners.begin()));
  }
  return steps;
}

// Every iteration is a whole run on the right answers; each page's opening step is kept,
// and the counters report the median of each over the iterations, in microseconds.
void draw_pages(benchmark::State& state, const CourseRun& run) {
  const auto script = headless::parse_script(whole_way(run));
  const StepPlatform probe = run_steps(*run.course, script);
  if (!probe.ended()) {
    state.SkipWithError("the right-answer run did not reach the end");
    return;
  }
  const std::vector<std::size_t> steps = opening_steps(run, probe);
  if (std::any_of(steps.begin(), steps.end(), [&](std::size_t s) { return s >= probe.steps().size(); })) {
    state.SkipWithError("a page was not found in the run");
    return;
  }

  // The loop ends with ESC at a back prompt: the restart point draws the first page again,
  // now as a page turn, without the screen's own set-up.
  const auto loop = headless::parse_script(run.loop);

  std::vector<std::vector<double>> samples(steps.size());
  std::vector<double> slowest;
  std::vector<double> after_restart;
  for (auto _ : state) {
    const StepPlatform timed = run_steps(*run.course, script);
    const std::vector<double>& t = timed.steps();
    for (std::size_t page = 0; page < steps.size(); ++page) samples[page].push_back(t[steps[page]]);
    slowest.push_back(*std::max_element(t.begin(), t.end()));
    after_restart.push_back(run_steps(*run.course, loop).steps().back());
  }
  for (std::size_t page = 0; page < steps.size(); ++page) {
    char name[64];
    std::snprintf(name, sizeof name, "p%02zu_%.*s", page + 1, static_cast<int>(run.pages[page].name.size()),
                  run.pages[page].name.data());
    state.counters[name] = median(samples[page]) / 1000;
  }
  state.counters["slowest_step"] = median(slowest) / 1000;
  state.counters["restart_first_page"] = median(after_restart) / 1000;
  state.counters["steps"] = static_cast<double>(probe.steps().size());
}

class NullRecorder final : public headless::Recorder {
 public:
  void event(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
  void frame(int, Frame& frame) override { benchmark::DoNotOptimize(frame.pixels.data()); }
};

// The real headless platform with its event lines, but no PNG written.
void main_path(benchmark::State& state, const CourseRun& run) {
  const auto script = headless::parse_script(whole_way(run));
  NullRecorder recorder;
  for (auto _ : state) {
    const bool ended = headless::replay(*run.course, script, recorder);
    benchmark::DoNotOptimize(ended);
  }
  state.counters["keys"] = static_cast<double>(script.size());
}

}  // namespace

void register_course_benchmarks() {
  for (const CourseRun& run : course_runs()) {
    const std::string name(run.course->name);
    benchmark::RegisterBenchmark(("pages/" + name).c_str(), draw_pages, run)->Unit(benchmark::kMicrosecond);
  }
  for (const CourseRun& run : course_runs()) {
    const std::string name(run.course->name);
    benchmark::RegisterBenchmark(("main_path/" + name).c_str(), main_path, run)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace course::bench
