// Task page 3: an oxygen cylinder warmed by the sun from 20 to 70 degrees. The student picks
// the equation of state (two attempts) and types the given values in the units of the
// equation; the page shows both pressures in pascals and atmospheres and its conclusion.
#pragma once

#include <array>
#include <string_view>

#include "gaslaws/attempt_counters.hpp"
#include "screen/page.hpp"

namespace course::gaslaws {

inline constexpr TextItem kCylinderQuestion = {4, 4, 15, "Определите давление в кислородном балоне, если:"_cp};

// The given values, to the right of the formula list.
inline constexpr auto kCylinderGivens = std::to_array<TextItem>({
    {7, 60, 15, "m = 18 кг"_cp},
    {8, 60, 15, "V = 100 л"_cp},
    {9, 60, 15, "R = 259.8 Дж/(кг·K)"_cp},
    {10, 60, 15, "t1 = 20°C,"_cp},
    {11, 60, 15, "t2 = 70°C"_cp},
});

inline constexpr TextItem kGivensRequest{10, 4, 15, "Введите заданные значения:"_cp};

// One given value: accepted when factor x entry, rounded to single precision, equals
// `expected` (factor 1: the entry itself).
struct GivenValue {
  int row;
  Text prompt;
  int factor;
  float expected;
  std::string_view answer;  // the answer's id in reports
};

// In the order in which they are read: m, V, R, T1, T2.
inline constexpr auto kGivenValues = std::to_array<GivenValue>({
    {11, "m = "_cp, 1, 18, "gaslaws-3-m"},
    {12, "V = "_cp, 1000, 100, "gaslaws-3-V"},
    {13, "R = "_cp, 10, 2598, "gaslaws-3-R"},
    {14, "T1 = "_cp, 100, 29316, "gaslaws-3-T1"},
    {15, "T2 = "_cp, 100, 34316, "gaslaws-3-T2"},
});

inline constexpr TextItem kPressureLimit = {16, 4, 15, "Предельно допустимое давление в балоне: P = 150 a"_cp};

// The result rows, piece by piece around the numbers. Row 18 writes its pressure in
// atmospheres with the Cyrillic Р and а, row 17 with the Latin ones.
inline constexpr Text kPressureAt20 = "P 20°C ="_cp;
inline constexpr Text kPascalsComma = "Па,"_cp;
inline constexpr Text kWhichIs = "что составляет: "_cp;
inline constexpr Text kLatinPressure = "P = "_cp;
inline constexpr Text kLatinAtmospheres = "a"_cp;
inline constexpr Text kPressureAt70 = "P 70°C ="_cp;
inline constexpr Text kPascals = "Па"_cp;
inline constexpr Text kCyrillicPressure = "Р = "_cp;
inline constexpr Text kCyrillicAtmospheres = "а"_cp;

inline constexpr auto kCylinderConclusion = std::to_array<TextItem>({
    {19, 4, 15, "Вывод: Не оставляйте кислородные балоны на солнце, это может привести к"_cp},
    {20, 4, 15, "взрыву."_cp},
});

// Writes the page below its heading; returns when the results are shown.
void show_cylinder_task(Screen& screen, AttemptCounters& counters);

}  // namespace course::gaslaws
