// Task page 1: the universal gas constant. The student picks the equation of state, then
// types the five quantities at normal conditions, which are tested together through one
// weighted sum.
#pragma once

#include <array>
#include <string_view>

#include "gaslaws/attempt_counters.hpp"
#include "screen/page.hpp"

namespace course::gaslaws {

inline constexpr TextItem kGasConstantQuestion = {
    4, 4, 15, "Определите численное значение универсальной газовой постоянной mм·R."_cp};

inline constexpr TextItem kParametersRequest{10, 4, 15, "Введите необходимые параметры:"_cp};

// One typed quantity: its row (prompt from column 7) and its factor in the weighted sum.
struct Parameter {
  int row;
  Text prompt;
  int factor;
  std::string_view answer;  // the answer's id in reports
  std::string_view normal;  // its value at normal conditions, as the teacher's key gives it
};

// In the order in which they are read: P, T, Vmм, n, mм.
inline constexpr auto kParameters = std::to_array<Parameter>({
    {11, "P = "_cp, 1, "gaslaws-1-P", "101325"},
    {12, "T = "_cp, 100, "gaslaws-1-T", "273.16"},
    {13, "Vmм = "_cp, 10000, "gaslaws-1-Vm", "0.0224"},
    {14, "n = "_cp, 1, "gaslaws-1-n", "1"},
    {15, "mм = "_cp, 1000, "gaslaws-1-m", "0.029"},
});

// 101325 + 27316 + 224 + 1 + 29: every set with this weighted sum is right.
inline constexpr float kWeightedSumTarget = 128895;
inline constexpr int kParameterAttempts = 3;

inline constexpr auto kGasConstantConfirmation = std::to_array<TextItem>({
    {16, 4, 15, "Вы правильно определили, что mм·R = 8.314 кДж/(моль·K) и получили возмож-"_cp},
    {17, 2, 15, "ность определить удельную газовую постоянную R, если вам известна молярная"_cp},
    {18, 2, 15, "масса газа."_cp},
    {19, 33, 15, "R = 8.314 / mм"_cp},
});

// Writes the page below its heading and runs both questions; returns when both are right.
void show_gas_constant_task(Screen& screen, AttemptCounters& counters);

}  // namespace course::gaslaws
