// The entry fields of the choice tasks: where a number is typed, how it is judged, how the
// field is erased.
#pragma once

#include <string_view>

namespace course {
class Screen;
}

namespace course::heatcap {

inline constexpr int kEntryColumn = 25;

// Reads a number at (row, kEntryColumn) with an empty prompt. Right when, held in single
// precision, it is exactly `right`: 3.0000001 is 3 there, 3.000001 is not. The answer is
// reported under `answer`.
bool read_choice(Screen& screen, int row, int right, std::string_view answer);

// Writes n blanks from (row, col) in the current colours; no line end.
void blank_field(Screen& screen, int row, int col, int n);

}  // namespace course::heatcap
