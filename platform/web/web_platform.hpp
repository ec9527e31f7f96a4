// The Platform of a browser page: the frame in a canvas, keys from keyboard events, tones
// through WebAudio, pauses in real time. A wait is an Asyncify sleep that the key event
// ends, so a page waiting at a prompt runs no timer at all. The browser side is
// canvas.js, keys.js, audio.js, status.js, sleep.js, report.js and text_layer.js.
#pragma once

#include <string_view>

#include "screen/furniture.hpp"
#include "screen/platform.hpp"

namespace course::web {

class WebPlatform final : public Platform {
 public:
  void wait_for_key(Frame& frame, KeyQueue& keys) override;
  void queue_tone(const Tone& tone) override;
  void silence_tone(int frequency) override;
  void count_pause(long steps, Frame& frame, KeyQueue& keys) override;
  void end(int error_number, std::string_view error_line) override;
  void report(const Outcome& outcome) override;

  // After the end: sleeps until ENTER, then the page counts its frames from 0 again.
  void wait_for_restart();

 private:
  void present(Frame& frame);
  // The screen's text for the page's text layer and its live region.
  void show_text(Frame& frame);

  Frame* shown_ = nullptr;  // the frame last drawn, shown again at the end
};

// Runs the course in the page for as long as the page is open: ENTER after its end starts
// it again from its first page.
[[noreturn]] void run_in_page(const Course& course);

}  // namespace course::web
