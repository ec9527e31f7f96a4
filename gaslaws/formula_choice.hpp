// The numbered list of three equations of state and the choice of one of them, shared by
// the first and the third task page.
#pragma once

#include <array>
#include <string_view>

#include "screen/page.hpp"

namespace course::gaslaws {

// Written in the white that one set_color makes current before them.
inline constexpr auto kFormulaList = std::to_array<TextItem>({
    {5, 2, kCurrentColour, "Для этого вам необходимо."_cp},
    {6, 4, kCurrentColour, "Правильно выберите формулу из ниже приведенных:"_cp},
    {7, 7, kCurrentColour, "1) P·V = n·mм·R·T"_cp},
    {8, 7, kCurrentColour, "2) P·Vmм = mм·R·T"_cp},
    {9, 7, kCurrentColour, "3) P·Vmм·n = n·mм·R·T"_cp},
});

// Writes the list on rows 5 to 9; colour 15 stays current.
void show_formula_list(Screen& screen);

// Closed ranges of the typed formula number (single precision), both bounds included.
struct ChoiceRange {
  float low;
  float high;
  bool holds(float x) const { return low <= x && x <= high; }
};

// What differs between the two uses of the choice.
struct FormulaChoice {
  int attempts;             // answers allowed before the failure notice
  ChoiceRange right;        // the right answer
  ChoiceRange beeps;        // the wrong answer that is marked with the tone
  std::string_view answer;  // the answer's id in reports
};

// The universal gas constant: one attempt; 2 or 3 (and all between) are right.
inline constexpr FormulaChoice kGasConstantChoice{1, {2, 3}, {1, 1}, "gaslaws-1-formula"};
// The oxygen cylinder: two attempts; only 1 is right.
inline constexpr FormulaChoice kCylinderChoice{2, {1, 1}, {2, 3}, "gaslaws-3-formula"};

// Reads the formula number at row 6, column 51, in colour 10, counting each answer in
// `counter`. Returns on the right answer; when the attempts are used up it shows the
// failure notice and goes to the restart point.
void ask_formula_choice(Screen& screen, int& counter, const FormulaChoice& choice);

}  // namespace course::gaslaws
