// Frames as 8-bit palette PNGs: each pixel's value is its colour number, the palette holds
// what each number shows (entry 0 the current background).
#pragma once

#include <string>

#include "screen/frame.hpp"

namespace course::headless {

// How a frame is packed: the replay's frames are many and are written fast as one byte a
// pixel; a frame that ships inside a page is packed to four bits and compressed hard.
struct PngPacking {
  int bits = 8;   // 8 or 4 bits a pixel
  int level = 1;  // zlib's compression level
};
inline constexpr PngPacking kCompactPng{4, 9};

// Returns false (with errno-style reason in `error`) if the file cannot be written. Nothing
// but the header, the palette and the pixels goes in: no colour-space chunks, so a browser
// shows each colour as it is.
bool write_png(const Frame& frame, const std::string& path, std::string* error = nullptr, PngPacking packing = {});

}  // namespace course::headless
