/*
 * Plays a course from a list of key tokens and logs what it does. Each wait for a key first
 * records the screen, then hands over one token, so the log shows every key after the frame it
 * answers. Pauses and tones are logged without any delay. The recorder is held by reference and
 * must outlive the platform.
 */
#include "platform/headless/headless.hpp"

#include <charconv>
#include <cstdio>
#include <string>

namespace course::headless {

namespace {

// A number as the program passed it, in plain decimal (tone 1000 5, tone 1000 0.25).
std::string plain_decimal(double v) {
  // Fixed notation of any finite double stays under 340 characters, the tiniest ones being the
  // longest, so the buffer suffices.
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptToken> script, Recorder& recorder)
    : script_(std::move(script)), recorder_(recorder) {}

void HeadlessPlatform::save_frame(Frame& frame) {
  ++frames_;
  char name[32];
  std::snprintf(name, sizeof name, "frame %06d", frames_);
  recorder_.event(name);
  recorder_.frame(frames_, frame);
  frame.changed = false;
}

void HeadlessPlatform::wait_for_key(Frame& frame, KeyQueue& keys) {
  // Saved before the script is checked, so the screen on which the script ran out is still
  // recorded.
  save_frame(frame);
  if (next_ >= script_.size()) {
    recorder_.event("exhausted");
    throw ScriptExhausted{};
  }
  const ScriptToken& token = script_[next_++];
  recorder_.event("key " + token.text);
  if (token.is_break) {
    keys.request_break();
  } else {
    keys.push(token.key);
  }
}

void HeadlessPlatform::queue_tone(const Tone& tone) {
  recorder_.event("tone " + std::to_string(tone.frequency) + " " + plain_decimal(tone.ticks));
}

void HeadlessPlatform::silence_tone(int frequency) { recorder_.event("tone " + std::to_string(frequency) + " 0"); }

void HeadlessPlatform::count_pause(long steps, Frame& frame, KeyQueue&) {
  recorder_.event("pause " + std::to_string(steps));
  save_frame(frame);
}

void HeadlessPlatform::end(int error_number, std::string_view) {
  if (error_number != 0) recorder_.event("error " + std::to_string(error_number));
  recorder_.event("end");
}

bool replay(const Course& course, std::vector<ScriptToken> script, Recorder& recorder) {
  HeadlessPlatform platform(std::move(script), recorder);
  try {
    run_course(platform, course);
    return true;
  } catch (const ScriptExhausted&) {
    // Only a script that ran out is turned into false; other exceptions pass on to the caller.
    return false;
  }
}

}  // namespace course::headless
