#include "heatcap/entry.hpp"

#include "screen/display.hpp"
#include "screen/input.hpp"

namespace course::heatcap {

bool read_choice(Screen& screen, int row, int right) {
  screen.locate(row, kEntryColumn);
  return read_single(screen, ""_cp) == static_cast<float>(right);
}

void blank_field(Screen& screen, int row, int col, int n) {
  screen.locate(row, col);
  screen.print_spaces(n);
}

}  // namespace course::heatcap
