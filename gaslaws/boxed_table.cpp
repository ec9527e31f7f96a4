/*
 * Interleaves a page's text items with the boxes whose row number matches theirs.
 */
#include "gaslaws/boxed_table.hpp"

namespace course::gaslaws {

void write_boxed_table(Screen& screen, std::span<const TextItem> items, std::span<const BoxedRow> boxes) {
  for (const TextItem& item : items) {
    write_item(screen, item);
    for (const BoxedRow& boxed : boxes) {
      // Items that share a row each draw the box again; a box whose row has no item is not drawn.
      if (boxed.row == item.row) draw_figures(screen, {&boxed.box, 1});
    }
  }
}

}  // namespace course::gaslaws
