#include "tools/first_page/cells.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

namespace course::first_page {
namespace {

constexpr int kColumns = Frame::kWidth / kCellWidth;
constexpr int kRows = Frame::kHeight / kCellHeight;
static_assert(kColumns * kCellWidth == Frame::kWidth && kRows * kCellHeight == Frame::kHeight);

using Tile = std::array<std::uint8_t, kCellHeight>;

int commonest_colour(const Frame& frame) {
  std::array<int, 16> counts{};
  for (const std::uint8_t c : frame.pixels) ++counts[c & 15];
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

struct Cell {
  std::array<bool, 16> used{};
  int colours = 0;
};

Cell colours_of(const Frame& frame, int x0, int y0) {
  Cell cell;
  for (int y = y0; y < y0 + kCellHeight; ++y) {
    for (int x = x0; x < x0 + kCellWidth; ++x) {
      bool& used = cell.used[frame.at(x, y) & 15];
      if (!used) ++cell.colours;
      used = true;
    }
  }
  return cell;
}

}  // namespace

std::vector<std::uint8_t> encode_cells(const Frame& frame) {
  const int common = commonest_colour(frame);
  std::map<Tile, int> numbers;  // in order of first use
  std::vector<const Tile*> tiles;
  std::vector<std::uint8_t> cells;
  int blank = 0;
  auto end_blank = [&] {
    for (; blank > 0; blank -= std::min(blank, 128)) {
      cells.push_back(static_cast<std::uint8_t>(std::min(blank, 128) - 1));
    }
  };
  // Tile numbers are written as they come; if there are more than 256 the cells are written
  // again with two bytes a number.
  std::vector<std::size_t> number_at;  // where each tile number was written in `cells`
  std::vector<int> number_of;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int x0 = column * kCellWidth;
      const int y0 = row * kCellHeight;
      const Cell cell = colours_of(frame, x0, y0);
      if (cell.colours == 1 && cell.used[static_cast<std::size_t>(common)]) {
        ++blank;
        continue;
      }
      end_blank();
      if (cell.colours > 2) {
        cells.push_back(kRawCell);
        for (int y = y0; y < y0 + kCellHeight; ++y) {
          for (int x = x0; x < x0 + kCellWidth; x += 2) {
            cells.push_back(static_cast<std::uint8_t>((frame.at(x, y) & 15) << 4 | (frame.at(x + 1, y) & 15)));
          }
        }
        continue;
      }
      // The background is the commonest colour where the cell has it, so that its rows of
      // background alone need no writing.
      int background = -1;
      int foreground = -1;
      for (int c = 0; c < 16; ++c) {
        if (cell.used[static_cast<std::size_t>(c)]) (background < 0 ? background : foreground) = c;
      }
      if (foreground < 0) foreground = background;  // one colour: a tile of background alone
      if (foreground == common) std::swap(foreground, background);
      Tile tile{};
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          if ((frame.at(x0 + x, y0 + y) & 15) == foreground && foreground != background) {
            tile[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
          }
        }
      }
      const auto [it, added] = numbers.try_emplace(tile, static_cast<int>(tiles.size()));
      if (added) tiles.push_back(&it->first);
      cells.push_back(kTileCell);
      cells.push_back(static_cast<std::uint8_t>(foreground << 4 | background));
      number_at.push_back(cells.size());
      number_of.push_back(it->second);
      cells.push_back(0);
    }
  }
  end_blank();

  const bool wide = tiles.size() > 256;
  std::vector<std::uint8_t> out;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = shown_colour(frame, c);
    out.insert(out.end(), {rgb.r, rgb.g, rgb.b});
  }
  out.push_back(static_cast<std::uint8_t>(common));
  out.push_back(wide ? 1 : 0);
  out.push_back(static_cast<std::uint8_t>(tiles.size() & 0xff));
  out.push_back(static_cast<std::uint8_t>(tiles.size() >> 8));
  for (const Tile* tile : tiles) out.insert(out.end(), tile->begin(), tile->end());
  std::size_t from = 0;
  for (std::size_t i = 0; i < number_at.size(); ++i) {
    out.insert(out.end(), cells.begin() + static_cast<std::ptrdiff_t>(from),
               cells.begin() + static_cast<std::ptrdiff_t>(number_at[i]));
    out.push_back(static_cast<std::uint8_t>(number_of[i] & 0xff));
    if (wide) out.push_back(static_cast<std::uint8_t>(number_of[i] >> 8));
    from = number_at[i] + 1;
  }
  out.insert(out.end(), cells.begin() + static_cast<std::ptrdiff_t>(from), cells.end());
  return out;
}

}  // namespace course::first_page
