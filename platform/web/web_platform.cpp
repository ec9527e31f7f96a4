#include "platform/web/web_platform.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/web/key_codes.hpp"
#include "screen/control.hpp"
#include "screen/spoken.hpp"

// The page's JavaScript libraries (canvas.js, keys.js, audio.js, status.js, sleep.js, report.js).
extern "C" {
void course_web_draw(const std::uint32_t* rgba, std::uint32_t border);
void course_web_frame(bool pause, long steps);
void course_web_running();
int course_web_take_key();
void course_web_sleep_for_key();
void course_web_sleep(double ms);
void course_web_tone(double hz, double seconds);
void course_web_silence();
void course_web_end(int exit_code);
void course_web_restart();
void course_web_text(const char* layer, std::size_t layer_length, const char* spoken, std::size_t spoken_length);
void course_web_report(int kind, const char* id, std::size_t id_length, const char* entry, std::size_t entry_length,
                       double value, bool correct, int tasks);
}

namespace course::web {

namespace {

constexpr double kPauseStepMs = 0.05;

// Moves the keys typed so far into the program's queue.
void take_keys(KeyQueue& keys) {
  for (int code = course_web_take_key(); code >= 0; code = course_web_take_key()) push_key_code(code, keys);
}

}  // namespace

void WebPlatform::present(Frame& frame) {
  shown_ = &frame;
  if (!frame.changed) return;
  // Canvas pixels are RGBA bytes in memory, which a little-endian word holds as ABGR. Made
  // here, where the loop costs a tenth of what it does in the page's script; the page puts
  // this buffer on the canvas as it is.
  static std::array<std::uint32_t, Frame::kWidth * Frame::kHeight> rgba;
  std::array<std::uint32_t, 16> palette{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = shown_colour(frame, c);
    palette[static_cast<std::size_t>(c)] = 0xFF000000u | std::uint32_t{rgb.b} << 16 | std::uint32_t{rgb.g} << 8 | rgb.r;
  }
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = palette[frame.pixels[i]];
  course_web_draw(rgba.data(), palette[0]);
  frame.changed = false;
}

void WebPlatform::show_text(Frame& frame) {
  // Between two waits of a page that may stay open for hours: fixed buffers, nothing that
  // allocates or throws, which in WebAssembly also keeps this off the slow path of calls
  // that may throw.
  // A screen reader is given the spoken form of both, the layer and what is announced.
  static LineBuffer layer;
  static LineBuffer news;
  static LineBuffer spoken_layer;
  static LineBuffer spoken_news;
  layer.clear();
  news.clear();
  spoken_layer.clear();
  spoken_news.clear();
  frame.text.read([](const LineView& line) noexcept { layer.add(line); });
  frame.text.take_changes([](const LineView& line) noexcept { news.add(line); });
  speak(layer.lines(), [](const LineView& line) noexcept { spoken_layer.add(line); });
  speak(news.lines(), [](const LineView& line) noexcept { spoken_news.add(line); });
  course_web_text(spoken_layer.data(), spoken_layer.size(), spoken_news.data(), spoken_news.size());
  // WebKit runs a WebAssembly function's first calls in a slow tier and moves it on by their
  // count, not by time: the first page turn's spoken form took 4 to 9 ms there (later ones
  // under 1), however long the student had read. Said twice more the first time, the first
  // page's text takes those calls while the program starts (16 to 18 ms there, 1 to 2
  // elsewhere); the result is not used.
  static bool rehearsed = false;
  if (!rehearsed) {
    rehearsed = true;
    for (int i = 0; i < 2; ++i) speak(layer.lines(), [](const LineView&) noexcept {});
  }
}

void WebPlatform::wait_for_key(Frame& frame, KeyQueue& keys) {
  take_keys(keys);
  if (!keys.empty()) return;
  present(frame);
  show_text(frame);
  course_web_frame(false, 0);
  keys.wait_for_key_or_break([&] {
    course_web_sleep_for_key();
    take_keys(keys);
  });
  course_web_running();
}

void WebPlatform::queue_tone(const Tone& tone) { course_web_tone(tone.pitch_hz(), tone.seconds()); }

void WebPlatform::silence_tone(int) { course_web_silence(); }

void WebPlatform::count_pause(long steps, Frame& frame, KeyQueue& keys) {
  present(frame);
  show_text(frame);
  course_web_frame(true, steps);
  if (steps > 0) course_web_sleep(static_cast<double>(steps) * kPauseStepMs);
  take_keys(keys);
  course_web_running();
}

void WebPlatform::end(int error_number, std::string_view) {
  // The last picture stays, the error line of error_stop included.
  if (shown_ != nullptr) {
    present(*shown_);
    show_text(*shown_);
  }
  course_web_end(error_number);
}

void WebPlatform::report(const Outcome& outcome) {
  course_web_report(static_cast<int>(outcome.kind), outcome.id.data(), outcome.id.size(), outcome.entry.data(),
                    outcome.entry.size(), outcome.value, outcome.correct, outcome.tasks);
}

void WebPlatform::wait_for_restart() {
  shown_ = nullptr;  // the next run draws its own frame
  KeyQueue keys;
  for (;;) {
    take_keys(keys);
    for (KeyString k = keys.pop(); !k.empty(); k = keys.pop()) {
      if (k.is_byte(kEnter)) {
        course_web_restart();
        return;
      }
    }
    course_web_sleep_for_key();
  }
}

[[noreturn]] void run_in_page(const Course& course) {
  WebPlatform platform;
  for (;;) {
    run_course(platform, course);
    platform.wait_for_restart();
  }
}

}  // namespace course::web
