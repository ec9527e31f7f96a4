/*
 * Shows the three law pages from constant tables, handing over a text description of each diagram
 * before its figures are drawn.
 */
#include "gaslaws/gas_law_pages.hpp"

#include "screen/display.hpp"

namespace course::gaslaws {

void show_boyle_mariotte_page(Screen& screen) {
  write_table(screen, kBoyleMariotteText);
  screen.describe_figure(kBoyleMariotteFigure);
  draw_figures(screen, kBoyleMariotteCurve);
  write_table(screen, kBoyleMariotteAxisLabels);
  draw_figures(screen, kBoyleMariotteStates);
  write_table(screen, kBoyleMariottePointLabels);
}

void show_gay_lussac_page(Screen& screen) {
  write_table(screen, kGayLussacText);
  screen.describe_figure(kGayLussacFigure);
  // At x = 335 the law's line stands at y = 205 - 35 x 85 / 110, about 178, one pixel from the
  // corner of state 1 at 177.
  draw_figures(screen, kLinearLawDiagram);
  write_table(screen, kGayLussacLabels);
}

void show_charles_page(Screen& screen) {
  write_table(screen, kCharlesText);
  screen.describe_figure(kCharlesFigure);
  // Shared with the Gay-Lussac page, so a point moved in this table must still fit both sets of
  // labels.
  draw_figures(screen, kLinearLawDiagram);
  write_table(screen, kCharlesLabels);
}

}  // namespace course::gaslaws
