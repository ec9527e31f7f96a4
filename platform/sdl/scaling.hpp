// Scaling the 640 x 350 frame into a window of any size. The picture was made for a 4:3
// screen, so it is stretched to the largest 4:3 rectangle that fits, centred, with bars of
// the border colour around it. Nearest-neighbour by pixel centres: every source pixel keeps
// a pure colour at its centre, so a capture of the window gives back the frame exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/frame.hpp"

namespace course::sdl {

struct Letterbox {
  int x = 0, y = 0;           // top left corner of the picture inside the target
  int width = 0, height = 0;  // the picture's size, 4:3
};

// The picture's place inside a target of width x height pixels.
constexpr Letterbox letterbox(int width, int height) {
  const int w = width < height * 4 / 3 ? width : height * 4 / 3;
  const int h = w * 3 / 4;
  return {(width - w) / 2, (height - h) / 2, w, h};
}

// Target pixels in the window surface's own format: one value per colour number, one for
// the bars.
struct TargetColours {
  std::array<std::uint32_t, 16> colour{};
  std::uint32_t border = 0;
};

// A rectangle of target pixels.
struct TargetRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Source pixels x0..x1, y0..y1 (inclusive) of the frame.
struct SourceRect {
  int x0 = 0, y0 = 0, x1 = Frame::kWidth - 1, y1 = Frame::kHeight - 1;
};

class Scaler {
 public:
  // Paints the whole target (32 bits a pixel, `pitch` pixels from one row to the next).
  void paint(const Frame& frame, const TargetColours& colours, std::uint32_t* target, int width, int height,
             std::ptrdiff_t pitch);

  // Paints only the target pixels that show the source pixels of `part`, and says where they
  // are: a typed character changes one cell, and sending the whole window for it is wasted.
  TargetRect paint_part(const Frame& frame, const TargetColours& colours, std::uint32_t* target, int width, int height,
                        std::ptrdiff_t pitch, const SourceRect& part);

 private:
  void prepare(int width, int height);

  int width_ = -1;
  int height_ = -1;
  Letterbox box_;
  std::vector<int> source_x_;  // per picture column: the source column shown there
  std::vector<int> source_y_;  // per picture row: the source row shown there
};

}  // namespace course::sdl
