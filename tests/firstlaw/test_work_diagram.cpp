// The work diagram of page 2, pixel by pixel where its figures are exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <utility>

#include "firstlaw/work_diagram.hpp"
#include "screen/display.hpp"
#include "tests/firstlaw/screens.hpp"

namespace course::firstlaw::testing {
namespace {

using Pixel = std::pair<int, int>;

struct Segment {
  int x1, y1, x2, y2, colour;
};

// Every line of the figure is upright or level; the cylinder comes after the labels.
constexpr Segment kLinesBeforeLabels[] = {
    {50, 160, 50, 234, 15},    // pressure axis
    {50, 234, 170, 234, 15},   // volume axis
    {100, 208, 100, 280, 15},  // left edge of the strip dv, carried down through the cylinder
    {120, 216, 120, 280, 15},  // right edge of the strip, carried down likewise
    {104, 211, 104, 233, 12},  // hatching of the strip
    {108, 213, 108, 233, 12},  // hatching
    {112, 215, 112, 233, 12},  // hatching
    {116, 217, 116, 233, 12},  // hatching
    {72, 183, 72, 234, 15},    // ordinate at v1
    {145, 223, 145, 234, 15},  // ordinate at v2
};
constexpr Segment kLinesAfterLabels[] = {
    {50, 255, 50, 280, 15},    // closed end of the cylinder
    {50, 255, 170, 255, 15},   // upper wall of the cylinder
    {50, 280, 170, 280, 15},   // lower wall of the cylinder
    {72, 255, 72, 280, 12},    // piston at v1
    {145, 255, 145, 280, 12},  // piston at v2
};

// The pixels of all lines in drawing order: where two cross, the later one's colour.
std::map<Pixel, int> line_pixels() {
  std::map<Pixel, int> pixels;
  auto paint = [&](const Segment& s) {
    for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x) {
      for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y) pixels[{x, y}] = s.colour;
    }
  };
  for (const Segment& s : kLinesBeforeLabels) paint(s);
  for (const Segment& s : kLinesAfterLabels) paint(s);
  return pixels;
}

bool in_label_cell(int x, int y) {
  return std::ranges::any_of(kWorkLabels, [&](const TextItem& label) {
    const int left = kCellWidth * (label.col - 1);
    const int top = kCellHeight * (label.row - 1);
    const int width = kCellWidth * static_cast<int>(label.text.size());
    return x >= left && x < left + width && y >= top && y < top + kCellHeight;
  });
}

// Within a pixel of the ellipse around (160, 150) with radii 100 and 73, between the angles
// 3.4 and 4.7.
bool near_curve(int x, int y) {
  for (double t = 3.4; t <= 4.7; t += 0.0005) {
    if (std::abs(x - (160 + 100 * std::cos(t))) <= 1.0 && std::abs(y - (150 - 73 * std::sin(t))) <= 1.0) return true;
  }
  return false;
}

// The figure's part of page 2: left of the texts beside it, below the first table.
constexpr int kLeft = 2, kRight = 271, kTop = 154, kBottom = 293;

const Frame& page2() { return screen_frame(kPage2); }

TEST(WorkDiagram, LinesAxesAndCylinderPixelByPixel) {
  for (const auto& [pixel, colour] : line_pixels()) {
    ASSERT_EQ(page2().at(pixel.first, pixel.second), colour) << pixel.first << "," << pixel.second;
  }
}

// Besides the lines and the labels there is only the curve, in white, near the ellipse;
// so nothing closes the cylinder on the right either.
TEST(WorkDiagram, NothingElseButTheCurve) {
  const std::map<Pixel, int> lines = line_pixels();
  int curve_pixels = 0;
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      if (page2().at(x, y) == 0 || lines.contains({x, y}) || in_label_cell(x, y)) continue;
      EXPECT_TRUE(near_curve(x, y)) << x << "," << y;
      EXPECT_EQ(page2().at(x, y), 15) << x << "," << y;
      ++curve_pixels;
    }
  }
  EXPECT_GT(curve_pixels, 100);
}

// The curve runs unbroken from its exact start (63, 169) to its exact end (159, 223).
TEST(WorkDiagram, CurveEndPointsAndConnection) {
  const Pixel start{63, 169};
  const Pixel end{159, 223};
  EXPECT_EQ(page2().at(start.first, start.second), 15);
  EXPECT_EQ(page2().at(end.first, end.second), 15);
  std::set<Pixel> seen{start};
  std::queue<Pixel> todo;
  todo.push(start);
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Pixel next{x + dx, y + dy};
        if (seen.contains(next) || page2().at(next.first, next.second) == 0 || !near_curve(next.first, next.second))
          continue;
        seen.insert(next);
        todo.push(next);
      }
    }
  }
  EXPECT_TRUE(seen.count(end));
}

}  // namespace
}  // namespace course::firstlaw::testing
