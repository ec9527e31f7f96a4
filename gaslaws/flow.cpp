/*
 * Runs the section in one straight sequence: theory screens, three tasks, then the closing screen.
 * Each screen is written in full before the prompt that follows it, and each screen after the
 * first puts up its heading before its content. A task that uses up its attempts goes to the
 * restart point, so the screens after it are not reached in that pass.
 */
#include "gaslaws/flow.hpp"

#include "gaslaws/attempt_counters.hpp"
#include "gaslaws/boxed_table.hpp"
#include "gaslaws/cylinder_task.hpp"
#include "gaslaws/end_screen.hpp"
#include "gaslaws/gas_constant_task.hpp"
#include "gaslaws/gas_law_pages.hpp"
#include "gaslaws/headings.hpp"
#include "gaslaws/specific_constant_task.hpp"
#include "gaslaws/state_equation_pages.hpp"
#include "gaslaws/system_pages.hpp"

namespace course::gaslaws {

void show_pages(Screen& screen) {
  // Both limited tasks count in this object, each in its own fields, so attempts used in one leave
  // the other's limit untouched.
  AttemptCounters counters;

  write_table(screen, kThermodynamicsPage);
  continue_prompt(screen);

  page_title(screen, kCourseHeading);
  write_table(screen, kSystemKindsPage);
  continue_prompt(screen);

  page_title(screen, kParametersHeading);
  write_table(screen, kStateParametersPage);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  show_boyle_mariotte_page(screen);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  show_gay_lussac_page(screen);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  show_charles_page(screen);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  // Boxes are matched to items by row number, so a formula moved to another row needs its box
  // entry changed too.
  write_boxed_table(screen, kClapeyronPage, kClapeyronBoxes);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  write_boxed_table(screen, kMendeleevPage, kMendeleevBoxes);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  write_boxed_table(screen, kMendeleevClapeyronPage, kMendeleevClapeyronBoxes);
  continue_prompt(screen);

  begin_page(screen, kLawsHeading);
  write_boxed_table(screen, kSelfCheckPage, kSelfCheckBoxes);
  back_prompt(screen);  // ESC: the theory again from the first page

  begin_page(screen, kTaskHeading);
  show_gas_constant_task(screen, counters);
  continue_prompt(screen);

  begin_page(screen, kTaskHeading);
  // Takes no counters, since its entries are asked again without a limit.
  show_specific_constant_task(screen);
  continue_prompt(screen);

  begin_page(screen, kTaskHeading);
  show_cylinder_task(screen, counters);
  continue_prompt(screen);

  page_title(screen, kCourseHeading);
  write_table(screen, kEndScreen);
  wait_for_escape(screen);
}

}  // namespace course::gaslaws
