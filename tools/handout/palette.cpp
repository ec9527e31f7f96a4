#include "tools/handout/palette.hpp"

#include <array>

namespace course::handout {

namespace {

// Entry 0 is the page (the screen's background); 15, the body text, frame and figures,
// is black; the key names (10), highlights (12) and headings (14) keep their hue, dark
// enough for text on white.
constexpr std::array<Rgb, 16> kPrintColours = {{
    {255, 255, 255},
    {0, 0, 170},
    {0, 128, 0},
    {0, 128, 128},
    {170, 0, 0},
    {170, 0, 170},
    {153, 77, 0},
    {96, 96, 96},
    {64, 64, 64},
    {0, 0, 220},
    {0, 128, 0},
    {0, 112, 140},
    {192, 0, 0},
    {150, 0, 150},
    {140, 100, 0},
    {0, 0, 0},
}};

}  // namespace

Rgb printed_colour(const Frame& frame, int colour, Colours colours) {
  return colours == Colours::kScreen ? shown_colour(frame, colour)
                                     : kPrintColours[static_cast<std::size_t>(colour & 15)];
}

}  // namespace course::handout
