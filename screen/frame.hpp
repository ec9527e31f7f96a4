// The picture itself: 640 x 350 colour numbers, the display colour that colour 0 shows, and
// the text that the picture shows.
#pragma once

#include <array>
#include <cstdint>

#include "screen/screen_text.hpp"

namespace course {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct Frame {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;

  std::array<std::uint8_t, std::size_t{kWidth} * kHeight> pixels{};  // colour numbers 0..15, row by row
  int background = 0;                                                // display colour 0..63 that colour number 0 shows
  bool changed = true;  // set by every change; cleared by the platform once presented
  ScreenText text;      // written and cleared with the pixels; graphics leave it alone

  std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
  std::uint8_t& at(int x, int y) { return pixels[index(x, y)]; }
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }
};

// One of the 64 display colours: bits 0..2 add two thirds of blue, green, red, bits 3..5 one third.
constexpr Rgb display_colour_rgb(int c) {
  auto level = [c](int high_bit, int low_bit) {
    return static_cast<std::uint8_t>(((c >> high_bit) & 1) * 170 + ((c >> low_bit) & 1) * 85);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// The standard sixteen colours of entries 1..15 (entry 0 follows the background).
// clang-format off
inline constexpr std::array<Rgb, 16> kStandardColours = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
}};
// clang-format on

// What a colour number shows on this frame right now.
constexpr Rgb shown_colour(const Frame& frame, int colour) {
  return colour == 0 ? display_colour_rgb(frame.background) : kStandardColours[static_cast<std::size_t>(colour & 15)];
}

}  // namespace course
