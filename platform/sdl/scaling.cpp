#include "platform/sdl/scaling.hpp"

#include <algorithm>
#include <cstring>

namespace course::sdl {

namespace {

// floor((d + 0.5) * source / size), in whole numbers: the source index whose pixel covers
// the centre of target pixel d.
std::vector<int> centre_map(int size, int source) {
  std::vector<int> map(static_cast<std::size_t>(std::max(size, 0)));
  for (int d = 0; d < size; ++d) {
    map[static_cast<std::size_t>(d)] =
        static_cast<int>((2LL * d + 1) * source / (2LL * size));
  }
  return map;
}

void fill_row(std::uint32_t* row, int from, int to, std::uint32_t value) {
  if (to > from) std::fill(row + from, row + to, value);
}

}  // namespace

void Scaler::prepare(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  box_ = letterbox(width, height);
  source_x_ = centre_map(box_.width, Frame::kWidth);
  source_y_ = centre_map(box_.height, Frame::kHeight);
}

void Scaler::paint(const Frame& frame, const TargetColours& colours, std::uint32_t* target, int width, int height,
                   std::ptrdiff_t pitch) {
  if (width <= 0 || height <= 0) return;
  prepare(width, height);
  const Letterbox& b = box_;
  const auto bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);

  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = target + y * pitch;
    const int py = y - b.y;
    if (py < 0 || py >= b.height) {
      fill_row(row, 0, width, colours.border);
      continue;
    }
    // Most target rows repeat the one above: the picture is taller than its source.
    if (py > 0 && source_y_[static_cast<std::size_t>(py)] == source_y_[static_cast<std::size_t>(py - 1)]) {
      std::memcpy(row, row - pitch, bytes);
      continue;
    }
    fill_row(row, 0, b.x, colours.border);
    const std::uint8_t* source = &frame.pixels[static_cast<std::size_t>(source_y_[static_cast<std::size_t>(py)]) * Frame::kWidth];
    std::uint32_t* out = row + b.x;
    for (int px = 0; px < b.width; ++px) out[px] = colours.colour[source[source_x_[static_cast<std::size_t>(px)]] & 15];
    fill_row(row, b.x + b.width, width, colours.border);
  }
}

}  // namespace course::sdl
