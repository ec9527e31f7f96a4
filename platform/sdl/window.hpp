// The course's window: created with the program's name as its class and the section title,
// 1280 x 960 by default (the 640 x 350 picture on a 4:3 screen, twice as wide), resizable,
// full screen on request. The frame is drawn straight onto the window surface: the picture
// is tiny, and the software path starts faster and needs far less memory than a GPU context.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string_view>

#include "platform/sdl/scaling.hpp"
#include "screen/frame.hpp"

namespace course::sdl {

// SDL could not give us a window; the text says why.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int kDefaultWidth = 1280;
inline constexpr int kDefaultHeight = 960;

class Window {
 public:
  // Needs SDL's video subsystem. Throws WindowError.
  explicit Window(std::string_view title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Draws the frame if it changed or the window needs it; clears frame.changed.
  void present(Frame& frame);
  // Exposed, resized, restored: the surface must be painted again.
  void handle(const SDL_WindowEvent& event);
  void toggle_full_screen();
  // The display as it was before the program: the window goes away.
  void close();

 private:
  void paint(const Frame& frame);
  // The part of the frame that differs from what the window shows; false if nothing does.
  bool changed_part(const Frame& frame, SourceRect& part) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // only for a window surface that is not 32 bits a pixel
  Scaler scaler_;
  bool needs_paint_ = true;
  // What the window shows, to send only what changed; valid for the surface size noted.
  Frame shown_;
  int shown_width_ = -1;
  int shown_height_ = -1;
};

}  // namespace course::sdl
