// Page 6: type the molar masses of three gases in kg/mol; two silent attempts each, then the
// right values and the question whether section 1 is mastered.
#pragma once

#include "heatcap/counters.hpp"

namespace course {
class Screen;
}

namespace course::heatcap {

// Writes the page up to its closing question; the flow then asks with the back prompt.
void molar_mass_task(Screen& screen, MolarMassAttempts& attempts);

// A typed molar mass in kg/mol is right when 1000 times it, held in single precision, is
// exactly `grams` (the molar mass in g/mol).
bool is_molar_mass(float kg_per_mol, int grams);

}  // namespace course::heatcap
