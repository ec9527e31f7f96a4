// Task page 2: the specific gas constant R = 8.314 / mм of three given gases and of one of
// the student's choice. Entries are asked again until right; there is no limit.
#pragma once

#include <array>
#include <string_view>

#include "screen/page.hpp"

namespace course::gaslaws {

// One question: the accepted range of 1000 x mм (the molar mass in g/mol), both bounds
// included, and the rows of its text, its entry and its result.
struct MolarMassQuestion {
  int question_row;
  Text question;
  int entry_row;
  float low;
  float high;
  int result_row;
  std::string_view answer;  // the answer's id in reports
};

inline constexpr auto kMolarMassQuestions = std::to_array<MolarMassQuestion>({
    {4, "Определите R для кислорода, если mм = 0.032 кг/моль"_cp, 5, 32, 32, 6, "gaslaws-2-1"},
    {7, "Определите R для углекислого газа, если mм = 0.044 кг/моль"_cp, 8, 44, 44, 9, "gaslaws-2-2"},
    {10, "Определите R для серного ангидрида, если mм = 0.017 кг/моль"_cp, 11, 17, 17, 12, "gaslaws-2-3"},
    {13, "Определите R для..."_cp, 14, 1, 100, 15, "gaslaws-2-4"},
});

inline constexpr Text kMolarMassPrompt = "mм = "_cp;

// The result row: "R = ", the number, then the unit in three pieces.
inline constexpr Text kResultLabel = "R = "_cp;
inline constexpr auto kResultUnit = std::to_array<Text>({"Дж/(кг"_cp, "·"_cp, "K)"_cp});

void show_specific_constant_task(Screen& screen);

}  // namespace course::gaslaws
