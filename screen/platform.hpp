// What the screen library needs from the machine it runs on: show the frame, deliver keys,
// sound tones and keep time. The SDL window and the headless replay both provide it.
#pragma once

#include <string_view>

#include "screen/frame.hpp"
#include "screen/keys.hpp"
#include "screen/outcome.hpp"
#include "screen/tone.hpp"

namespace course {

class Platform {
 public:
  virtual ~Platform() = default;

  // The program waits for a key and the queue is empty: show the frame, then block until the
  // keyboard has added a key to `keys` or set its break request.
  virtual void wait_for_key(Frame& frame, KeyQueue& keys) = 0;

  // Add a tone to the tone queue; it sounds beside the program, after those before it.
  virtual void queue_tone(const Tone& tone) = 0;
  // Silence the tone that is sounding, if any.
  virtual void silence_tone(int frequency) = 0;

  // Hold the screen still for `steps` counting steps; typed keys go on being queued.
  virtual void count_pause(long steps, Frame& frame, KeyQueue& keys) = 0;

  // The program stops: after error_stop `error_number` is its number and `error_line` the
  // line it wrote, else 0 and empty. A sounding tone finishes, then the display is restored.
  virtual void end(int error_number, std::string_view error_line) = 0;

  // What the student did, for a learning platform that records it; most platforms have
  // nobody to tell.
  virtual void report(const Outcome&) {}
};

}  // namespace course
