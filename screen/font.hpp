// The 8 x 14 glyphs of code page 866, generated at build time from the console font.
// Row r of a glyph is one byte, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace course {

inline constexpr int kGlyphRows = 14;
extern const std::array<std::array<std::uint8_t, kGlyphRows>, 256> kFont;

}  // namespace course
