/*
 * Keeps an SDL window showing the latest frame while sending as little as it can. present() paints
 * only if the frame is marked changed or needs_paint_ is set; paint() then compares the frame with
 * shown_, its copy of the last one drawn, and chooses between the whole window and one changed
 * rectangle. Pixels go straight into the window surface, or by way of staging_ when that surface
 * is not four bytes a pixel. After close() the window pointer is null, and presenting or toggling
 * does nothing.
 */
#include "platform/sdl/window.hpp"

#include <algorithm>
#include <cstring>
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
  // A usable area of 1024 x 700 gives 700 * 4 / 3 = 933 wide and 933 * 3 / 4 = 699 high. A fit
  // narrower than 320 is ignored and the default stays.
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
  // SDL delivers typed characters as text events only while text input is on.
  SDL_StartTextInput();
}

Window::~Window() { close(); }

// The window surface belongs to the window and goes with it, so only staging_ is freed separately.
// Nulling both pointers lets the destructor call this again after an explicit close.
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
    case SDL_WINDOWEVENT_MAXIMIZED: needs_paint_ = true; break;
    default: break;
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

namespace {
const std::uint8_t* row_of(const Frame& frame, int y) {
  return &frame.pixels[static_cast<std::size_t>(y) * Frame::kWidth];
}
}  // namespace

// Finds the bounding box in two passes: whole rows are compared first, then columns within the
// rows found. Changes at (10, 5) and (3, 7) give x 3..10, y 5..7. When nothing differs, part is
// left untouched.
bool Window::changed_part(const Frame& frame, SourceRect& part) const {
  int y0 = -1;
  int y1 = -1;
  for (int y = 0; y < Frame::kHeight; ++y) {
    if (std::memcmp(row_of(frame, y), row_of(shown_, y), Frame::kWidth) != 0) {
      if (y0 < 0) y0 = y;
      y1 = y;
    }
  }
  if (y0 < 0) return false;
  int x0 = Frame::kWidth;
  int x1 = -1;
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* now = row_of(frame, y);
    const std::uint8_t* before = row_of(shown_, y);
    // Each row is searched only outside the bounds found so far, because a difference between them
    // cannot widen the box.
    for (int x = 0; x < x0; ++x) {
      if (now[x] != before[x]) {
        x0 = x;
        break;
      }
    }
    for (int x = Frame::kWidth - 1; x > x1; --x) {
      if (now[x] != before[x]) {
        x1 = x;
        break;
      }
    }
  }
  part = {x0, y0, x1, y1};
  return true;
}

// The surface is fetched anew for each paint, since SDL invalidates the old one when the window is
// resized.
void Window::paint(const Frame& frame) {
  // Sized from the surface, which follows the drawable, not the window's logical size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;

  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
      if (staging_ != nullptr) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (staging_ == nullptr) return;
    }
    target = staging_;
  }

  // The whole window after an expose, a resize or a new background; else only what changed.
  const bool whole = needs_paint_ || surface->w != shown_width_ || surface->h != shown_height_ ||
                     frame.background != shown_.background;
  SourceRect part;
  if (!whole && !changed_part(frame, part)) return;

  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  // Mapped for the surface being drawn on, whose format differs from the window's when staging_ is
  // used.
  const TargetColours colours = colours_for(frame, target->format);
  TargetRect rect{0, 0, target->w, target->h};
  if (whole) {
    // SDL counts pitch in bytes, the scaler in 4-byte pixels.
    scaler_.paint(frame, colours, pixels, target->w, target->h, target->pitch / 4);
  } else {
    rect = scaler_.paint_part(frame, colours, pixels, target->w, target->h, target->pitch / 4, part);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  if (target != surface) {
    // The blit writes the clipped rectangle back into its destination argument; a copy keeps area
    // intact for the update below.
    SDL_Rect to = area;
    SDL_BlitSurface(target, &area, surface, &to);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rect.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
  }
  needs_paint_ = false;
  // Recorded even if rect was empty: the changed source pixels are not visible at this size, and a
  // later size change repaints everything anyway.
  shown_.pixels = frame.pixels;
  shown_.background = frame.background;
  shown_width_ = surface->w;
  shown_height_ = surface->h;
}

}  // namespace course::sdl
