#include "platform/sdl/window.hpp"

#include <algorithm>
#include <string>

namespace course::sdl {

namespace {

// The default size, made smaller (still 4:3) where the desktop has no room for it.
void initial_size(int& width, int& height) {
  width = kDefaultWidth;
  height = kDefaultHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (usable.w >= width && usable.h >= height) return;
  const Letterbox fit = letterbox(std::min(width, usable.w), std::min(height, usable.h));
  if (fit.width >= 320) {
    width = fit.width;
    height = fit.height;
  }
}

TargetColours colours_for(const Frame& frame, const SDL_PixelFormat* format) {
  TargetColours c;
  for (int n = 0; n < 16; ++n) {
    const Rgb rgb = shown_colour(frame, n);
    c.colour[static_cast<std::size_t>(n)] = SDL_MapRGB(format, rgb.r, rgb.g, rgb.b);
  }
  // The border takes the background's display colour.
  c.border = c.colour[0];
  return c;
}

}  // namespace

Window::Window(std::string_view title) {
  int width = 0;
  int height = 0;
  initial_size(width, height);
  const std::string title_text(title);
  window_ = SDL_CreateWindow(title_text.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw WindowError(SDL_GetError());
  SDL_StartTextInput();
}

Window::~Window() { close(); }

void Window::close() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Window::handle(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      needs_paint_ = true;
      break;
    default:
      break;
  }
}

void Window::toggle_full_screen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  needs_paint_ = true;
}

void Window::present(Frame& frame) {
  if (window_ == nullptr || (!frame.changed && !needs_paint_)) return;
  paint(frame);
  frame.changed = false;
}

void Window::paint(const Frame& frame) {
  // Sized from the surface, which follows the drawable, not the window's logical size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;
  needs_paint_ = false;

  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
      if (staging_ != nullptr) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (staging_ == nullptr) return;
    }
    target = staging_;
  }

  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  scaler_.paint(frame, colours_for(frame, target->format), static_cast<std::uint32_t*>(target->pixels), target->w,
                target->h, target->pitch / 4);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace course::sdl
