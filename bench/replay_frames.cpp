/*
 * Replays a key script on the headless platform and keeps a copy of each frame it reports, with
 * the key that brought it. The recorder writes straight into the result, which therefore has to
 * outlive it.
 */
#include "bench/replay_frames.hpp"

#include <string>

#include "platform/headless/headless.hpp"

namespace course::bench {

namespace {

class FrameCollector final : public headless::Recorder {
 public:
  explicit FrameCollector(ReplayedRun& run) : run_(run) {}

  void event(std::string_view line) override {
    if (line.starts_with("key ")) {
      last_key_ = run_.keys++;
    } else if (line == "end") {
      run_.ended = true;
    }
  }

  void frame(int, Frame& frame) override {
    run_.frames.push_back({frame, last_key_});
    // A key's number is used up by its first frame: two frames after key 4 are stored with 4 and
    // -1.
    last_key_ = -1;
  }

 private:
  ReplayedRun& run_;
  int last_key_ = -1;
};

}  // namespace

ReplayedRun replay_frames(const Course& course, std::string_view script) {
  ReplayedRun run;
  FrameCollector collector(run);
  headless::replay(course, headless::parse_script(script), collector);
  return run;
}

}  // namespace course::bench
