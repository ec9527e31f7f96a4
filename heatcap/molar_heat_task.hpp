// Page 5: choose the molar heat capacities of three gases from a numbered list; three
// attempts per question, then the right number is shown in red.
#pragma once

#include <string_view>

#include "heatcap/counters.hpp"
#include "screen/page.hpp"

namespace course {
class Screen;
}

namespace course::heatcap {

// The page's table: its texts, the gases and their right answers, read by the teacher's key too.
namespace molar_heat {

inline constexpr int kAttemptLimit = 3;
inline constexpr int kLabelRow = 16;
inline constexpr int kIsochoricRow = 17;
inline constexpr int kIsobaricRow = 18;

inline constexpr TextItem kQuestionTexts[] = {
    {14, 4, 15, "Укажите молярные изохорные и изобарные теплоемкости следующих газов,"_cp},
    {15, 2, 15, "выбирая номера вариантов ответа:"_cp},
    {16, 50, 15, "1) 12.6 Дж/(моль·K)"_cp},
    {17, 50, 15, "2) 37.5 Дж/(моль·K)"_cp},
    {18, 50, 15, "3) 20.9 Дж/(моль·K)"_cp},
    {19, 50, 15, "4) 29.2 Дж/(моль·K)"_cp},
};

struct Question {
  int right;
  Text reveal;
  std::string_view answer;  // its id in reports
};

struct Gas {
  Text label;  // written over the one before; the shorter ones are padded with blanks
  Question isochoric;
  Question isobaric;
  bool cleared_after;  // the last gas's answers stay under the continue prompt
};

inline constexpr Gas kGases[] = {
    {"Для кислорода,"_cp, {3, "правильно - 3"_cp, "heatcap-1-1"}, {4, "правильно - 4"_cp, "heatcap-1-2"}, true},
    {"Для аммиака,  "_cp, {4, "правильно - 4"_cp, "heatcap-1-3"}, {2, "правильно - 2"_cp, "heatcap-1-4"}, true},
    {"Для сероводорода,  "_cp, {4, "правильно - 4"_cp, "heatcap-1-5"}, {2, "правильно - 2"_cp, "heatcap-1-6"}, false},
};

// Written in the colour in force, which is the gas label's white.
inline constexpr TextItem kIsochoricLabel{kIsochoricRow, 10, kCurrentColour, "mмCv:"_cp};
// Rewritten in white before every attempt: a red reveal on the row above leaves red in force.
inline constexpr TextItem kIsobaricLabel{kIsobaricRow, 10, 15, "mмCp:"_cp};

}  // namespace molar_heat

// Under the table; ends with colour 15 on 9 in force for the continue prompt.
void molar_heat_capacity_task(Screen& screen, MolarHeatAttempts& attempts);

}  // namespace course::heatcap
