// The colours every page of the course shares.
#pragma once

namespace course {

// The display colour behind every page: set_color's background, which colour number 0 shows.
inline constexpr int kPageBackground = 9;

}  // namespace course
