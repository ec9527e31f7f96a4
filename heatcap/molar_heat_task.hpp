// Page 5: choose the molar heat capacities of three gases from a numbered list; three
// attempts per question, then the right number is shown in red.
#pragma once

#include "heatcap/counters.hpp"

namespace course {
class Screen;
}

namespace course::heatcap {

// Under the table; ends with colour 15 on 9 in force for the continue prompt.
void molar_heat_capacity_task(Screen& screen, MolarHeatAttempts& attempts);

}  // namespace course::heatcap
