/*
 * Feeds a scripted run of a course and records how long the course works between two waits or
 * pauses. steps_ and key_of_step_ grow together, one entry each time the clock stops. The end of
 * the program does not stop the clock, so the work after the last wait or pause is not recorded.
 */
#include "bench/step_platform.hpp"

#include "screen/furniture.hpp"

namespace course::bench {

StepPlatform::StepPlatform(const std::vector<headless::ScriptToken>& script) : script_(script) {
  // Room for every step up front: a vector growing inside a step would be timed with it.
  steps_.reserve(script.size() * 2 + 8);
  key_of_step_.reserve(script.size() * 2 + 8);
}

void StepPlatform::start() {
  started_by_ = -1;
  started_ = Clock::now();
}

void StepPlatform::stop_clock() {
  // Read before the vectors are touched, so the bookkeeping stays out of the step.
  const auto now = Clock::now();
  steps_.push_back(std::chrono::duration<double, std::nano>(now - started_).count());
  key_of_step_.push_back(started_by_);
}

void StepPlatform::wait_for_key(Frame& frame, KeyQueue& keys) {
  stop_clock();
  frame.changed = false;
  if (next_ >= script_.size()) throw headless::ScriptExhausted{};
  const headless::ScriptToken& token = script_[next_];
  started_by_ = static_cast<int>(next_++);
  if (token.is_break) {
    keys.request_break();
  } else {
    keys.push(token.key);
  }
  // Restarted last, after the key is queued, to leave the script handling untimed.
  started_ = Clock::now();
}

void StepPlatform::count_pause(long, Frame& frame, KeyQueue&) {
  stop_clock();
  frame.changed = false;
  started_by_ = -1;
  started_ = Clock::now();
}

void StepPlatform::end(int, std::string_view) { ended_ = true; }

StepPlatform run_steps(const Course& course, const std::vector<headless::ScriptToken>& script) {
  StepPlatform platform(script);
  try {
    platform.start();
    // Running out of keys leaves through the exception; the steps so far are kept and ended()
    // stays false.
    run_course(platform, course);
  } catch (const headless::ScriptExhausted&) {
  }
  return platform;
}

}  // namespace course::bench
