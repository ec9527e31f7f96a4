/*
 * Builds the expected picture of a 25 by 80 text screen and compares a rendered frame with it.
 * Text goes into a cell grid in call order, so a later write replaces an earlier one, and the
 * colour in force carries over from write to write. Figures are kept apart from the grid: their
 * sure points are checked in the frame, and those that may cross the body also excuse unwritten
 * cells from being blank. A page starts from the shared furniture, and its own items are chained
 * on before the comparison.
 */
#include "tests/gaslaws/page_picture.hpp"

#include <algorithm>
#include <cmath>

#include "screen/cp866.hpp"
#include "screen/furniture.hpp"
#include "tests/support/scenario.hpp"

namespace course::gaslaws::testing {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

// Both corners belong to the box.
struct PixelBox {
  int x1, y1, x2, y2;
};

PixelBox bounds(const Figure& f) {
  if (f.kind == Figure::kArc) {
    // The whole ellipse: a generous bound for the arc's raster.
    const int rx = f.x2;
    // A radius of 100 gives 73 here, so a centre at (200, 100) yields the box 99..301 by 26..174,
    // with one spare pixel on each side.
    const int ry = static_cast<int>(std::nearbyint(f.x2 * 0.73));
    return {f.x1 - rx - 1, f.y1 - ry - 1, f.x1 + rx + 1, f.y1 + ry + 1};
  }
  // The ends of a line may come in either order, but cell_meets needs x1 <= x2 and y1 <= y2.
  return {std::min(f.x1, f.x2), std::min(f.y1, f.y2), std::max(f.x1, f.x2), std::max(f.y1, f.y2)};
}

bool cell_meets(const PixelBox& b, int row, int col) {
  // Rows and columns count from 1, pixels from 0: row 3, column 2 covers x 8..15 and y 28..41.
  const int x1 = kCellWidth * (col - 1);
  const int x2 = x1 + kCellWidth - 1;
  const int y1 = kCellHeight * (row - 1);
  const int y2 = y1 + kCellHeight - 1;
  return x1 <= b.x2 && b.x1 <= x2 && y1 <= b.y2 && b.y1 <= y2;
}

struct Point {
  int x, y;
};

// The points that a figure certainly sets: line ends, box corners, arc ends.
std::vector<Point> sure_points(const Figure& f) {
  switch (f.kind) {
    case Figure::kLine: return {{f.x1, f.y1}, {f.x2, f.y2}};
    case Figure::kBox: return {{f.x1, f.y1}, {f.x2, f.y1}, {f.x1, f.y2}, {f.x2, f.y2}};
    case Figure::kArc: {
      const double rx = f.x2;
      // Rounded before the sine is applied, as in bounds, so both work with the same whole
      // vertical radius.
      const double ry = std::nearbyint(f.x2 * 0.73);
      auto at = [&](double a) {
        return Point{f.x1 + static_cast<int>(std::nearbyint(rx * std::cos(a))),
                     f.y1 - static_cast<int>(std::nearbyint(ry * std::sin(a)))};
      };
      return {at(f.start), at(f.end)};
    }
  }
  return {};
}

std::string where(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

}  // namespace

PagePicture& PagePicture::text(int row, int col, int colour, std::string_view text) {
  if (colour != kCurrentColour) colour_ = colour;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs row 1..25 and text that ends by column 80, since the indices are not checked.
    Cell& cell = cells_[row - 1][col - 1 + static_cast<int>(i)];
    cell = {static_cast<std::uint8_t>(text[i]), colour_, true};
  }
  return *this;
}

PagePicture& PagePicture::items(std::span<const TextItem> items) {
  for (const TextItem& item : items) text(item.row, item.col, item.colour, item.text);
  return *this;
}

PagePicture& PagePicture::figures(std::span<const Figure> figures) {
  for (const Figure& f : figures) figure(f);
  return *this;
}

PagePicture& PagePicture::figure(const Figure& figure, bool crosses_body) {
  figures_.push_back(figure);
  // An edge figure stays out of this list because its bounding box spans the whole body and would
  // excuse each cell from the blank check.
  if (crosses_body) crossing_.push_back(figure);
  return *this;
}

std::vector<std::string> PagePicture::mismatches(const Frame& frame) const {
  std::vector<std::string> out;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell& cell = cells_[row - 1][col - 1];
      if (cell.written) {
        const std::string glyph = utf8_from_cp866(std::string_view(reinterpret_cast<const char*>(&cell.code), 1));
        // A blank shows no glyph pixels, so only its emptiness can be checked.
        const bool ok = cell.code == ' ' ? course::testing::cell_colour(frame, row, col) == 0
                                         : course::testing::shows_text(frame, row, col, glyph, cell.colour);
        if (!ok) {
          out.push_back("cell " + where(row, col) + " should show '" + glyph + "' in colour " +
                        std::to_string(cell.colour) + "; its colour is " +
                        std::to_string(course::testing::cell_colour(frame, row, col)));
        }
        continue;
      }
      // Row 3 and the frame's columns hold the rule and the frame; the rest must be blank
      // unless a figure may cross the cell.
      if (row == 3 || col == 1 || col == 80 || row == 1 || row == 25) continue;
      // The test uses the bounding box, not the drawn pixels, so unwritten cells inside a box or
      // under a slanted line are excused too.
      const bool crossed = std::any_of(crossing_.begin(), crossing_.end(),
                                       [&](const Figure& f) { return cell_meets(bounds(f), row, col); });
      if (!crossed && course::testing::cell_colour(frame, row, col) != 0) {
        out.push_back("cell " + where(row, col) + " should be blank");
      }
    }
  }
  for (const Figure& f : figures_) {
    for (const Point& p : sure_points(f)) {
      if (frame.at(p.x, p.y) != f.colour) {
        out.push_back("figure point (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") should be colour " +
                      std::to_string(f.colour) + ", is " + std::to_string(frame.at(p.x, p.y)));
      }
    }
  }
  return out;
}

PagePicture furnished_page(const Heading& heading, Prompt prompt) {
  PagePicture page;
  // The rule at y 38 lies in text row 3 (y 28..41) and the frame in rows 1 and 25 and columns 1
  // and 80, which is why mismatches skips unwritten cells there.
  page.figure(box(1, 1, 638, 348, 15), false).figure(line(1, 38, 638, 38, 15), false);
  page.text(2, heading.col, 14, heading.text);
  if (prompt != Prompt::kNone) {
    // Checked by colour and place; the prompt's words belong to the shared furniture.
    page.text(23, 26, 15, "Продолжить -"_cp)
        .text(23, 39, 10, "ENTER"_cp)
        .text(23, 45, 15, prompt == Prompt::kContinue ? ", Выход -"_cp : ", Назад -"_cp)
        .text(23, 55, 10, "ESC"_cp);
  }
  return page;
}

}  // namespace course::gaslaws::testing
