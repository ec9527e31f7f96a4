// Frames as 8-bit palette PNGs: each pixel's value is its colour number, the palette holds
// what each number shows (entry 0 the current background).
#pragma once

#include <string>

#include "screen/frame.hpp"

namespace course::headless {

// Returns false (with errno-style reason in `error`) if the file cannot be written.
bool write_png(const Frame& frame, const std::string& path, std::string* error = nullptr);

}  // namespace course::headless
