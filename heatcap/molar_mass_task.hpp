// Page 6: type the molar masses of three gases in kg/mol; two silent attempts each, then the
// right values and the question whether section 1 is mastered.
#pragma once

#include <string_view>

#include "heatcap/counters.hpp"
#include "screen/page.hpp"

namespace course {
class Screen;
}

namespace course::heatcap {

// The questions and their right answers, read by the teacher's key too.
namespace molar_mass {

inline constexpr int kAttemptLimit = 2;

// The prompts line up "mм = " in columns 23 to 27.
struct Question {
  int row;
  Text prompt;
  int grams;
  std::string_view answer;  // its id in reports
};

inline constexpr Question kQuestions[] = {
    {6, "Для сероводорода mм = "_cp, 34, "heatcap-2-1"},
    {7, "Для аммиака      mм = "_cp, 17, "heatcap-2-2"},
    {8, "Для кислорода    mм = "_cp, 32, "heatcap-2-3"},
};

}  // namespace molar_mass

// Writes the page up to its closing question; the flow then asks with the back prompt.
void molar_mass_task(Screen& screen, MolarMassAttempts& attempts);

// A typed molar mass in kg/mol is right when 1000 times it, held in single precision, is
// exactly `grams` (the molar mass in g/mol).
bool is_molar_mass(float kg_per_mol, int grams);

}  // namespace course::heatcap
