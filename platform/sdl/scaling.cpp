/*
 * Turns a frame of colour numbers into 32-bit target pixels by table lookup. prepare() works out
 * the letterbox and two index maps for a target size and keeps them until the size changes; both
 * painting methods call it first, then read the frame through the maps. paint() covers the target
 * with bars and picture, while paint_part() searches the maps backwards for the target rectangle
 * of a source span. It leaves all other pixels alone, so they must already hold an earlier paint.
 */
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
    // With size 1280 and source 640, d = 1 gives 3 * 640 / 2560 = 0 and d = 2 gives 3200 / 2560 =
    // 1, so each source column fills two. The last d stays below source, and the 64-bit product
    // cannot overflow.
    map[static_cast<std::size_t>(d)] = static_cast<int>((2LL * d + 1) * source / (2LL * size));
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
      // The row above was finished in this same pass, bars included, so the full width can be
      // copied.
      std::memcpy(row, row - pitch, bytes);
      continue;
    }
    fill_row(row, 0, b.x, colours.border);
    const std::uint8_t* source =
        &frame.pixels[static_cast<std::size_t>(source_y_[static_cast<std::size_t>(py)]) * Frame::kWidth];
    std::uint32_t* out = row + b.x;
    // The mask keeps the index inside the 16-entry colour table.
    for (int px = 0; px < b.width; ++px) out[px] = colours.colour[source[source_x_[static_cast<std::size_t>(px)]] & 15];
    fill_row(row, b.x + b.width, width, colours.border);
  }
}

TargetRect Scaler::paint_part(const Frame& frame, const TargetColours& colours, std::uint32_t* target, int width,
                              int height, std::ptrdiff_t pitch, const SourceRect& part) {
  if (width <= 0 || height <= 0) return {};
  prepare(width, height);
  const Letterbox& b = box_;
  // The maps rise monotonically, so the target pixels of a source span are one span too.
  const auto first_x = std::lower_bound(source_x_.begin(), source_x_.end(), part.x0);
  // The end of the span is inclusive, hence upper_bound: at a picture width of 1280, source column
  // 10 alone gives px0 = 20 and px1 = 22.
  const auto last_x = std::upper_bound(source_x_.begin(), source_x_.end(), part.x1);
  const auto first_y = std::lower_bound(source_y_.begin(), source_y_.end(), part.y0);
  const auto last_y = std::upper_bound(source_y_.begin(), source_y_.end(), part.y1);
  const int px0 = static_cast<int>(first_x - source_x_.begin());
  const int px1 = static_cast<int>(last_x - source_x_.begin());  // one past the last
  const int py0 = static_cast<int>(first_y - source_y_.begin());
  const int py1 = static_cast<int>(last_y - source_y_.begin());
  // In a picture smaller than the frame, some source pixels have no target pixel, and a span of
  // only those comes out empty.
  if (px0 >= px1 || py0 >= py1) return {};

  const auto bytes = static_cast<std::size_t>(px1 - px0) * sizeof(std::uint32_t);
  for (int py = py0; py < py1; ++py) {
    std::uint32_t* out = target + (b.y + py) * pitch + b.x;
    if (py > py0 && source_y_[static_cast<std::size_t>(py)] == source_y_[static_cast<std::size_t>(py - 1)]) {
      // Only the span is copied, since the pixels beside it were not painted in this call.
      std::memcpy(out + px0, out + px0 - pitch, bytes);
      continue;
    }
    const std::uint8_t* source =
        &frame.pixels[static_cast<std::size_t>(source_y_[static_cast<std::size_t>(py)]) * Frame::kWidth];
    for (int px = px0; px < px1; ++px) out[px] = colours.colour[source[source_x_[static_cast<std::size_t>(px)]] & 15];
  }
  return {b.x + px0, b.y + py0, px1 - px0, py1 - py0};
}

}  // namespace course::sdl
