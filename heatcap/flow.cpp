#include "heatcap/flow.hpp"

#include "heatcap/counters.hpp"
#include "heatcap/end_screen.hpp"
#include "heatcap/headings.hpp"
#include "heatcap/mass_heat_task.hpp"
#include "heatcap/molar_heat_task.hpp"
#include "heatcap/molar_mass_task.hpp"
#include "heatcap/table.hpp"
#include "heatcap/theory_pages.hpp"
#include "screen/furniture.hpp"

namespace course::heatcap {

void show_pages(Screen& screen) {
  // Locals, so that the restart point, which comes back here, sets them to 0.
  Counters counters;

  // Each continue prompt leaves a fresh framed page; only the heading is missing.
  show_heat_capacity_kinds(screen);
  continue_prompt(screen);

  page_title(screen, kSectionHeading);
  show_isochoric_and_isobaric(screen);
  continue_prompt(screen);

  page_title(screen, kSectionHeading);
  show_heat_capacity_scheme(screen);
  continue_prompt(screen);

  page_title(screen, kSectionHeading);
  show_degrees_of_freedom(screen);
  continue_prompt(screen);

  page_title(screen, kSectionHeading);
  show_heat_capacity_table(screen);
  molar_heat_capacity_task(screen, counters.molar_heat);
  continue_prompt(screen);

  page_title(screen, kSectionHeading);
  molar_mass_task(screen, counters.molar_mass);
  back_prompt(screen);  // ESC: back to the first page

  // The back prompt leaves the molar mass page standing.
  begin_page(screen, kTaskHeading);
  show_heat_capacity_table(screen);
  if (mass_heat_capacity_task(screen, counters.passes) == MassTaskResult::kFailed) {
    failure_notice(screen);
    restart(screen);
  }
  continue_prompt(screen);

  show_end_screen(screen);
}

}  // namespace course::heatcap
