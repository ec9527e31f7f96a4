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

// One cell as it is written: blank (the commonest colour alone), a tile in two colours, or
// its pixels.
struct Coded {
  enum class Kind { kBlank, kTile, kRaw } kind = Kind::kBlank;
  std::uint8_t colours = 0;  // foreground << 4 | background, for a tile
  int tile = 0;
  std::array<std::uint8_t, kCellWidth * kCellHeight / 2> pixels{};  // two a byte, for raw
};

Coded code_cell(const Frame& frame, int x0, int y0, int common, std::map<Tile, int>& numbers,
                std::vector<const Tile*>& tiles) {
  Coded coded;
  const Cell cell = colours_of(frame, x0, y0);
  if (cell.colours == 1 && cell.used[static_cast<std::size_t>(common)]) return coded;
  if (cell.colours > 2) {
    coded.kind = Coded::Kind::kRaw;
    std::size_t i = 0;
    for (int y = y0; y < y0 + kCellHeight; ++y) {
      for (int x = x0; x < x0 + kCellWidth; x += 2) {
        coded.pixels[i++] = static_cast<std::uint8_t>((frame.at(x, y) & 15) << 4 | (frame.at(x + 1, y) & 15));
      }
    }
    return coded;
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
  coded.kind = Coded::Kind::kTile;
  coded.colours = static_cast<std::uint8_t>(foreground << 4 | background);
  coded.tile = it->second;
  return coded;
}

}  // namespace

std::vector<std::uint8_t> encode_cells(const Frame& frame) {
  const int common = commonest_colour(frame);
  // First every cell, which numbers the tiles in order of first use; then the writing, once
  // it is known whether a tile number takes two bytes.
  std::map<Tile, int> numbers;
  std::vector<const Tile*> tiles;
  std::vector<Coded> coded;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      coded.push_back(code_cell(frame, column * kCellWidth, row * kCellHeight, common, numbers, tiles));
    }
  }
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
  int blank = 0;
  auto end_blank = [&] {
    for (; blank > 0; blank -= std::min(blank, 128)) {
      out.push_back(static_cast<std::uint8_t>(std::min(blank, 128) - 1));
    }
  };
  for (const Coded& cell : coded) {
    switch (cell.kind) {
      case Coded::Kind::kBlank: ++blank; break;
      case Coded::Kind::kRaw:
        end_blank();
        out.push_back(kRawCell);
        out.insert(out.end(), cell.pixels.begin(), cell.pixels.end());
        break;
      case Coded::Kind::kTile:
        end_blank();
        out.insert(out.end(), {kTileCell, cell.colours, static_cast<std::uint8_t>(cell.tile & 0xff)});
        if (wide) out.push_back(static_cast<std::uint8_t>(cell.tile >> 8));
        break;
    }
  }
  end_blank();
  return out;
}

}  // namespace course::first_page
