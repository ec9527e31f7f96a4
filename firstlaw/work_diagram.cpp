/*
 * Describes the figure as text, then draws it from tables; the labels set no colour, so they
 * precede the cylinder, which ends in colour 12.
 */
#include "firstlaw/work_diagram.hpp"

#include "screen/display.hpp"

namespace course::firstlaw {

void draw_work_diagram(Screen& screen) {
  screen.describe_figure(kWorkFigure);
  draw_figures(screen, kWorkCurve);
  write_table(screen, kWorkLabels);
  draw_figures(screen, kCylinder);
}

}  // namespace course::firstlaw
