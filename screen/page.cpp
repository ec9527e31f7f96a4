/*
 * Turns tables of page data into screen calls, strictly in table order. The order matters for
 * text: a colour set by one item stays current for later items marked kCurrentColour.
 */
#include "screen/page.hpp"

#include "screen/colours.hpp"
#include "screen/display.hpp"

namespace course {

void write_item(Screen& screen, const TextItem& item) {
  screen.locate(item.row, item.col);
  // The marker is -1, not a colour, so it must not reach set_color.
  if (item.colour != kCurrentColour) screen.set_color(item.colour, kPageBackground);
  screen.print_text(item.text);
  switch (item.after.kind) {
    case After::kEndLine: screen.end_line(); break;
    case After::kTabTo: screen.tab_to(item.after.col); break;
    case After::kNothing: break;
  }
}

void write_table(Screen& screen, std::span<const TextItem> items) {
  for (const TextItem& item : items) write_item(screen, item);
}

void draw_figures(Screen& screen, std::span<const Figure> figures) {
  for (const Figure& f : figures) {
    switch (f.kind) {
      case Figure::kLine: screen.draw_line(f.x1, f.y1, f.x2, f.y2, f.colour); break;
      case Figure::kBox: screen.draw_box(f.x1, f.y1, f.x2, f.y2, f.colour); break;
      // For an arc x2 carries the radius and y2 is ignored.
      case Figure::kArc: screen.draw_arc(f.x1, f.y1, f.x2, f.colour, f.start, f.end); break;
    }
  }
}

}  // namespace course
