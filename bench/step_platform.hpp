// A platform that times the program between the moments it shows a frame: every key it is
// given starts the clock, and the next wait (or pause) stops it. Keys come from a script as
// in replay; nothing is written or kept, so the steps hold only the course's own work.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/headless/headless.hpp"
#include "screen/platform.hpp"

namespace course::bench {

class StepPlatform final : public Platform {
 public:
  using Clock = std::chrono::steady_clock;

  explicit StepPlatform(const std::vector<headless::ScriptToken>& script);

  // Starts the clock of step 0 (from the start to the first frame); call right before
  // run_course.
  void start();

  void wait_for_key(Frame& frame, KeyQueue& keys) override;
  void queue_tone(const Tone&) override {}
  void silence_tone(int) override {}
  void count_pause(long steps, Frame& frame, KeyQueue& keys) override;
  void end(int, std::string_view) override;

  // Step n: from the key n (or the start, for n = 0) to the next frame shown, in
  // nanoseconds. Frames shown by pauses end a step and start the next, without a key.
  const std::vector<double>& steps() const { return steps_; }
  // The frame that ended each step is the first after key `key_of_step[n]` (-1: the start
  // or a pause).
  const std::vector<int>& key_of_step() const { return key_of_step_; }
  bool ended() const { return ended_; }

 private:
  void stop_clock();

  const std::vector<headless::ScriptToken>& script_;
  std::size_t next_ = 0;
  Clock::time_point started_;
  int started_by_ = -1;
  std::vector<double> steps_;
  std::vector<int> key_of_step_;
  bool ended_ = false;
};

// Runs the course on the script to its end or the script's end, timing every step.
StepPlatform run_steps(const Course& course, const std::vector<headless::ScriptToken>& script);

}  // namespace course::bench
