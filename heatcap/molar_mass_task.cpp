#include "heatcap/molar_mass_task.hpp"

#include <cstddef>
#include <iterator>
#include <limits>
#include <string_view>

#include "screen/arithmetic.hpp"
#include "screen/display.hpp"
#include "screen/input.hpp"
#include "screen/page.hpp"
#include "screen/report.hpp"

namespace course::heatcap {

using namespace molar_mass;

namespace {

constexpr int kPromptColumn = 6;

constexpr TextItem kMolarMasses[] = {
    {4, 4, 15, "Вспомните материал раздела 1 и определите расчетом для этих газов удельные"_cp},
    {5, 2, 15, "газовые постоянные R если их молярные массы равны:"_cp},
    {6, 45, 15, "1) mм = 0.017 кг/моль;"_cp},
    {7, 45, 15, "2) mм = 0.034 кг/моль;"_cp},
    {8, 45, 15, "3) mм = 0.032 кг/моль;"_cp},
};

// Fixed texts, the second "2)" included; nothing here is computed.
constexpr TextItem kRightValues[] = {
    {10, 4, 15, "Правильные значения следующие для:"_cp},
    {11, 6, 15, "1) Кислорода    mм = 0.032 кг/моль, R = 259.8 Дж/(кг·K)"_cp},
    {12, 6, 15, "2) Аммиака      mм = 0.017 кг/моль, R = 489   Дж/(кг·K)"_cp},
    {13, 6, 15, "2) Сероводорода mм = 0.034 кг/моль, R = 244.5 Дж/(кг·K)"_cp},
    {21, 4, 15, "Вы освоили материал 1 раздела ?"_cp},
};

}  // namespace

bool is_molar_mass(float kg_per_mol, int grams) {
  const Extended product = Extended(1000) * Extended(kg_per_mol);
  // Beyond the single range the product can be no molar mass: a wrong attempt, where
  // storing it would stop the program.
  constexpr Extended kSingleMax(std::numeric_limits<float>::max());
  if (product > kSingleMax || product < -kSingleMax) return false;
  return store_single(product) == static_cast<float>(grams);
}

void molar_mass_task(Screen& screen, MolarMassAttempts& attempts) {
  write_table(screen, kMolarMasses);
  // A question whose attempts run out is passed over; only a page without one is a passed task.
  bool all_right = true;
  for (std::size_t i = 0; i < std::size(kQuestions); ++i) {
    const Question& question = kQuestions[i];
    int& tries = attempts[i];
    // No blanking and no message: the prompt is written again over the wrong entry.
    bool right = false;
    while (tries < kAttemptLimit) {
      ++tries;
      screen.locate(question.row, kPromptColumn);
      const float typed = read_single(screen, question.prompt);
      right = is_molar_mass(typed, question.grams);
      report_answer(screen, question.answer, typed, right);
      if (right) {
        tries = 0;
        break;
      }
    }
    all_right &= right;
  }
  write_table(screen, kRightValues);
  if (all_right) report_task_passed(screen, "heatcap-2");
}

}  // namespace course::heatcap
