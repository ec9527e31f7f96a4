// The section's attempt counters. The flow keeps them as its locals: the restart point
// enters the flow afresh, so every restart starts them at 0.
#pragma once

#include <array>

namespace course::heatcap {

using MolarHeatAttempts = std::array<int, 6>;  // page 5: one per question, limit 3
using MolarMassAttempts = std::array<int, 3>;  // page 6: one per question, limit 2

struct Counters {
  MolarHeatAttempts molar_heat{};
  MolarMassAttempts molar_mass{};
  int passes = 0;  // page 7: passes through its six questions, limit 3
};

}  // namespace course::heatcap
