// The attempt counters of the section. They live as long as one pass from the restart point:
// the flow makes them anew (all 0) each time it starts from the first page.
#pragma once

namespace course::gaslaws {

struct AttemptCounters {
  int formula_choice = 0;           // task page 1, the equation of state
  int parameter_entry = 0;          // task page 1, the sets of normal-conditions values
  int cylinder_formula_choice = 0;  // task page 3, the equation of state
};

}  // namespace course::gaslaws
