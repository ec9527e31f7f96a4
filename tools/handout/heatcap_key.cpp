// The key of heatcap: the numbers of the molar and mass heat capacities and the molar masses,
// from the task tables of heatcap/.
#include <span>
#include <string>

#include "heatcap/mass_heat_task.hpp"
#include "heatcap/molar_heat_task.hpp"
#include "heatcap/molar_mass_task.hpp"
#include "tools/handout/program_keys.hpp"

namespace course::handout {

namespace {

using namespace course::heatcap;

// The value of the option "N) value" (or "N) - value") of a numbered list.
std::string option(std::span<const TextItem> options, int number) {
  // Matches "N)" at the start of an entry, then drops it with the blanks and hyphens that follow:
  // for 2, "2) - 20.8" gives "20.8". A value's own leading minus sign would be dropped as well.
  std::string label = std::to_string(number) + ")";
  for (const TextItem& item : options) {
    std::string text = course_words(item.text);
    if (text.rfind(label, 0) != 0) continue;
    text.erase(0, label.size());
    while (!text.empty() && (text[0] == ' ' || text[0] == '-')) text.erase(0, 1);
    return text;
  }
  // With no matching entry the result is the label itself, so the key still shows the number.
  return label;
}

// The using directive has to stay inside the function: molar_heat and mass_heat each have a kGases
// with a different element type, and the name would be ambiguous if both were open at once.
KeyTask molar_heat_task() {
  using namespace molar_heat;
  KeyTask task{"Задание 1. Молярные теплоемкости газов (номера вариантов ответа)", {}, {}};
  task.rules.push_back("На каждый вопрос " + std::to_string(kAttemptLimit) +
                       " попытки; неверный ответ стирается. После последней неверной попытки курс показывает "
                       "правильный номер красным и идет дальше; задание засчитано, если ни один номер не был показан.");
  for (const Gas& gas : kGases) {
    // Each gas gives two answers, isochoric before isobaric, in the order they will be typed. Both
    // pairs must have the same type, or the braced list cannot be looped over.
    for (const auto& [label, q] :
         {std::pair{kIsochoricLabel.text, gas.isochoric}, std::pair{kIsobaricLabel.text, gas.isobaric}}) {
      // The comma is stripped from the gas label and put back, so that exactly one stands between
      // the gas and the quantity whether or not the label ends in one.
      task.answers.push_back({q.answer, course_words(gas.label, ",") + ", " + course_words(label, ":"),
                              std::to_string(q.right),
                              option(kQuestionTexts, q.right) + "; после " + std::to_string(kAttemptLimit) +
                                  " неверных курс пишет \"" + course_words(q.reveal) + "\""});
    }
  }
  return task;
}

KeyTask molar_mass_task() {
  using namespace molar_mass;
  KeyTask task{"Задание 2. Молярные массы газов, кг/моль", {}, {}};
  task.rules.push_back("На каждый вопрос " + std::to_string(kAttemptLimit) +
                       " попытки, без сообщений: верно, если 1000·mм в одинарной точности равно молярной массе в "
                       "г/моль. После последней неверной попытки вопрос пропускается; задание засчитано, если все "
                       "ответы верны. Затем курс показывает правильные значения и спрашивает, освоен ли раздел 1 "
                       "(ENTER - дальше, ESC - к первой странице).");
  for (const Question& q : kQuestions) {
    // The table holds whole grams per mole and the student types kg/mol: 28 becomes "0.028", and
    // 40 becomes "0.04" because trailing zeros are dropped.
    task.answers.push_back({q.answer, course_words(q.prompt, "="), decimal_quotient(q.grams, 1000), {}});
  }
  return task;
}

KeyTask mass_heat_task() {
  using namespace mass_heat;
  KeyTask task{"Задание 3. Массовые теплоемкости газов (номера вариантов ответа)", {}, {}};
  // The number of answers in this rule comes from kAnswersPerPass, but the answers below come from
  // kGases, two a gas. The two must agree for the sheet to be right.
  task.rules.push_back("Все " + std::to_string(kAnswersPerPass) +
                       " ответов проверяются вместе, после последнего. Неверный проход: \"Неправильно!\" и все ответы "
                       "заново; проходов " +
                       std::to_string(kPassLimit) +
                       ", после последнего неверного - сообщение о неудаче и раздел с первой страницы.");
  for (const Gas& gas : kGases) {
    // Here a gas holds plain option numbers and separate answer ids, not a question object as in
    // molar_heat, so the two answers are written out one by one.
    task.answers.push_back({gas.isochoric_answer,
                            course_words(gas.label, ",") + ", " + course_words(kIsochoricLabel.text, ":"),
                            std::to_string(gas.isochoric), option(kOptions, gas.isochoric)});
    task.answers.push_back({gas.isobaric_answer,
                            course_words(gas.label, ",") + ", " + course_words(kIsobaricLabel.text, ":"),
                            std::to_string(gas.isobaric), option(kOptions, gas.isobaric)});
  }
  return task;
}

}  // namespace

// Tasks stand in the order of their pages; swapping two would send answers to the wrong questions,
// and the count check in write_key would not notice.
std::vector<KeyTask> heatcap_key() { return {molar_heat_task(), molar_mass_task(), mass_heat_task()}; }

}  // namespace course::handout
