// Display operations need no keys: a platform that never delivers any (a wait ends the
// program) and plays, pauses and shows nothing.
#pragma once

#include <string_view>

#include "screen/control.hpp"
#include "screen/platform.hpp"

namespace course::testing {

class SilentPlatform final : public Platform {
 public:
  void wait_for_key(Frame&, KeyQueue&) override { throw ProgramEnd{}; }
  void queue_tone(const Tone&) override {}
  void silence_tone(int) override {}
  void count_pause(long, Frame&, KeyQueue&) override {}
  void end(int, std::string_view) override {}
};

}  // namespace course::testing
