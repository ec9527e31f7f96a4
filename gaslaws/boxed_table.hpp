// A page table whose key formulas are boxed: each box is drawn right after the text item of
// its row (a boxed formula stands alone on its row) and before the next item.
#pragma once

#include <span>

#include "screen/page.hpp"

namespace course::gaslaws {

struct BoxedRow {
  int row;
  Figure box;
};

void write_boxed_table(Screen& screen, std::span<const TextItem> items, std::span<const BoxedRow> boxes);

}  // namespace course::gaslaws
