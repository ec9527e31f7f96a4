/*
 * Replays the probe course on the headless platform and keeps the event lines and copies of the
 * frames in memory, each list in order of arrival. The two lists are tied only by counting the
 * frame events, and shown turns a frame into RGB for comparison with a capture.
 */
#include "tests/e2e/probe_replay.hpp"

#include <stdexcept>

#include "platform/headless/headless.hpp"
#include "tests/e2e/probe/probe_course.hpp"

namespace course::e2e {

namespace {

class MemoryRecorder final : public headless::Recorder {
 public:
  explicit MemoryRecorder(ProbeReplay& out) : out_(out) {}
  void event(std::string_view line) override { out_.events.emplace_back(line); }
  void frame(int, Frame& frame) override { out_.frames.push_back(frame); }

 private:
  ProbeReplay& out_;
};

}  // namespace

const Frame& ProbeReplay::during_pause() const {
  std::size_t frame = 0;
  for (const std::string& e : events) {
    // The count of frames before the pause is the index of the next one: after one "frame " line
    // this is frames.at(1), which throws if no further frame was recorded.
    if (e.rfind("pause ", 0) == 0) return frames.at(frame);
    if (e.rfind("frame ", 0) == 0) ++frame;
  }
  throw std::runtime_error("the replay made no pause");
}

ProbeReplay replay_probe(std::string_view script) {
  ProbeReplay out;
  MemoryRecorder recorder(out);
  headless::replay(kProbeCourse, headless::parse_script(script), recorder);
  if (out.frames.empty()) throw std::runtime_error("the replay showed no frame");
  return out;
}

RgbImage shown(const Frame& frame) {
  RgbImage image;
  image.width = Frame::kWidth;
  image.height = Frame::kHeight;
  image.pixels.reserve(frame.pixels.size());
  for (std::uint8_t c : frame.pixels) image.pixels.push_back(shown_colour(frame, c));
  return image;
}

}  // namespace course::e2e
