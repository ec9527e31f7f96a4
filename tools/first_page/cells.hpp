// The first frame in the form its page paints fastest, by character cells: a script of a
// few hundred bytes turns it into pixels before the rest of the page is parsed, with no
// image decoder to wait for.
//
//   48 bytes  the sixteen colours as shown on this frame, RGB (entry 0 is the border)
//   1 byte    the commonest colour: every cell not written below is that colour
//   1 byte    1 if a tile number below takes two bytes (little-endian), else 0
//   2 bytes   the number of tiles T, little-endian; then T tiles of 14 bytes, one a pixel row,
//             the high bit the leftmost pixel, a set bit the cell's foreground
//   the cells, row by row (80 x 25 of 8 x 14 pixels), until the end:
//     0x00..0x7f  that many cells plus one of the commonest colour alone
//     0x80 C N    a cell of two colours: C is foreground << 4 | background, N the tile
//     0xff        a cell of more colours: 56 bytes follow, two pixels a byte, high nibble first
#pragma once

#include <cstdint>
#include <vector>

#include "screen/frame.hpp"

namespace course::first_page {

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr std::uint8_t kTileCell = 0x80;
inline constexpr std::uint8_t kRawCell = 0xff;

std::vector<std::uint8_t> encode_cells(const Frame& frame);

}  // namespace course::first_page
