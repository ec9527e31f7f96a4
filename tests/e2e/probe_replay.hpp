// What the headless platform shows for the probe course on a key script: the frames to
// compare the window with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/frame.hpp"
#include "tests/e2e/images.hpp"

namespace course::e2e {

struct ProbeReplay {
  std::vector<std::string> events;
  std::vector<Frame> frames;

  const Frame& last() const { return frames.back(); }
  // The frame shown during the counting pause (the first one, if several).
  const Frame& during_pause() const;
};

ProbeReplay replay_probe(std::string_view script);

// The frame as the window shows it.
RgbImage shown(const Frame& frame);

}  // namespace course::e2e
