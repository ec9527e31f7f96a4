// Pictures for the real-window tests: window captures (xwd), the palette PNGs of the replay,
// the frame recovered from a capture, and the side-by-side picture written on a mismatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/frame.hpp"

namespace course::e2e {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row

  Rgb at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// An X window dump (ZPixmap, 24 or 32 bits a pixel, true colour). Throws on anything else.
RgbImage parse_xwd(const std::string& bytes);

// Any PNG, as RGB. Throws if it cannot be read.
RgbImage read_png(const std::string& path);
void write_png(const RgbImage& image, const std::string& path);

// The picture's place in a window of width x height: the largest 4:3 rectangle, centred.
struct PictureBox {
  int x, y, width, height;
};
PictureBox picture_box(int width, int height);

// The 640 x 350 frame shown in a capture: the centre of every source pixel.
RgbImage recover_frame(const RgbImage& capture);

// Pixels that differ (images of different sizes differ everywhere).
long count_differences(const RgbImage& a, const RgbImage& b);

// `a` and `b` next to each other, with a grey gap between.
RgbImage side_by_side(const RgbImage& a, const RgbImage& b);

}  // namespace course::e2e
