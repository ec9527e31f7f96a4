/*
 * Shared by the choice tasks to take and erase an entry; counting attempts is left to the caller.
 */
#include "heatcap/entry.hpp"

#include "screen/display.hpp"
#include "screen/input.hpp"
#include "screen/report.hpp"

namespace course::heatcap {

bool read_choice(Screen& screen, int row, int right, std::string_view answer) {
  screen.locate(row, kEntryColumn);
  const float x = read_single(screen, ""_cp);
  const bool correct = x == static_cast<float>(right);
  // Wrong entries are reported as well, so a caller must not report them again.
  report_answer(screen, answer, x, correct);
  return correct;
}

void blank_field(Screen& screen, int row, int col, int n) {
  screen.locate(row, col);
  screen.print_spaces(n);
}

}  // namespace course::heatcap
