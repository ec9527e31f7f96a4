/*
 * Runs the section's screens in a fixed order, each written from tables and followed by a prompt
 * or wait before the next page begins.
 */
#include "firstlaw/flow.hpp"

#include "firstlaw/end_screen.hpp"
#include "firstlaw/entropy_page.hpp"
#include "firstlaw/first_law_page.hpp"
#include "firstlaw/work_diagram.hpp"
#include "firstlaw/work_integral_page.hpp"
#include "firstlaw/work_page.hpp"
#include "screen/page.hpp"

namespace course::firstlaw {

void show_pages(Screen& screen) {
  write_table(screen, kFirstLawPage);
  continue_prompt(screen);

  begin_page(screen, kHeading);
  // Goes before the diagram: its last row sets colour 15, the white that the diagram's uncoloured
  // parts count on.
  write_table(screen, kWorkPage);
  draw_work_diagram(screen);
  write_table(screen, kWorkPageBesideDiagram);
  continue_prompt(screen);

  begin_page(screen, kHeading);
  write_table(screen, kWorkIntegralPage);
  continue_prompt(screen);

  begin_page(screen, kHeading);
  write_table(screen, kEntropyPage);
  // The end screen follows only if this call returns.
  back_prompt(screen);

  begin_page(screen, kHeading);
  write_table(screen, kEndScreen);
  wait_for_escape(screen);
}

}  // namespace course::firstlaw
