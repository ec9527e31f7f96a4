// Frames as 8-bit palette PNGs: each pixel's value is its colour number, the palette holds
// what each number shows (entry 0 the current background).
#pragma once

#include <string>

#include "screen/frame.hpp"

namespace course::headless {

// Returns false (with errno-style reason in `error`) if the file cannot be written. Frames are
// many and are written fast: one byte a pixel, light compression. Nothing
// but the header, the palette and the pixels goes in: no colour-space chunks, so a browser
// shows each colour as it is.
bool write_png(const Frame& frame, const std::string& path, std::string* error = nullptr);

}  // namespace course::headless
