// The Platform of the real window: the screen library's frame in a window, keys from the
// keyboard, tones from the sound card, time from the clock. Every wait blocks on SDL's
// event queue, so a program that waits at a prompt costs no processor time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/tone_player.hpp"
#include "platform/sdl/window.hpp"
#include "screen/platform.hpp"

namespace course::sdl {

// SDL itself, for as long as the platform lives: video and events only. Sets the hints
// that must be in place before SDL starts. Throws WindowError.
class SdlSession {
 public:
  explicit SdlSession(std::string_view program_name);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

class SdlPlatform final : public Platform {
 public:
  // Opens the window. Throws WindowError.
  SdlPlatform(std::string_view program_name, std::string_view title);

  void wait_for_key(Frame& frame, KeyQueue& keys) override;
  void queue_tone(const Tone& tone) override;
  void silence_tone(int frequency) override;
  void count_pause(long steps, Frame& frame, KeyQueue& keys) override;
  void end(int error_number, std::string_view error_line) override;

 private:
  enum class EventResult { kHandled, kClose };
  // One event: keys into `keys` (if given), the window, the tone player.
  EventResult handle(const SDL_Event& event, KeyQueue* keys);
  // handle(), ending the program on a close request.
  void handle_or_end(const SDL_Event& event, Frame& frame, KeyQueue& keys);
  static void drop_text_of_last_key();
  void present(Frame& frame);

  SdlSession session_;
  std::uint32_t played_out_event_;
  Window window_;
  TonePlayer tones_;
  std::string title_;
  Frame* shown_ = nullptr;  // the frame last presented, to repaint while the program ends
  bool ended_ = false;
};

// Says why the program stops: on standard error, and on Windows, where a program started
// from Explorer has no console, also in a message box titled `title` (UTF-8).
void tell_why_it_stopped(const std::string& title, const std::string& text);

}  // namespace course::sdl
