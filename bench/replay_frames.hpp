// The frames a program shows for a key script, as the headless platform saves them: what the
// window must show, in order, for the same keys.
#pragma once

#include <string_view>
#include <vector>

#include "screen/frame.hpp"
#include "screen/furniture.hpp"

namespace course::bench {

struct ShownFrame {
  Frame frame;
  int after_key = -1;  // the first frame after key n (0-based) has n; a frame after a pause has -1
};

struct ReplayedRun {
  std::vector<ShownFrame> frames;
  int keys = 0;
  bool ended = false;  // the program ended (rather than running out of keys)
};

ReplayedRun replay_frames(const Course& course, std::string_view script);

}  // namespace course::bench
