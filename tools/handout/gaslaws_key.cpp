// The key of gaslaws: the equation of state, the normal conditions, the molar masses and the
// given values of the oxygen cylinder, from the task tables of gaslaws/.
#include <string>

#include "gaslaws/cylinder_task.hpp"
#include "gaslaws/formula_choice.hpp"
#include "gaslaws/gas_constant_task.hpp"
#include "gaslaws/specific_constant_task.hpp"
#include "tools/handout/program_keys.hpp"

namespace course::handout {

namespace {

using namespace course::gaslaws;

// The formula of the numbered list that starts with "N)".
std::string formula(int number) {
  // The bracket is part of the label so that 1 matches "1)" but not "10)"; rfind from position 0
  // tests only the start of the text.
  std::string label = std::to_string(number) + ")";
  for (const TextItem& item : kFormulaList) {
    std::string text = course_words(item.text);
    if (text.rfind(label, 0) == 0) return text;
  }
  // With no such entry in the list, the key still shows the bare label, such as "7)".
  return label;
}

// The typed answer is the low end of the accepted range. Equal ends give one formula marked as the
// only one; ends of 3 and 4 would give the range and then formulas 3 and 4 joined by "или". Both
// ends must be whole, or whole_number throws.
KeyAnswer formula_answer(const FormulaChoice& choice) {
  KeyAnswer a{choice.answer, "Номер формулы", whole_number(choice.right.low), {}};
  if (choice.right.low == choice.right.high) {
    a.accepted = "только " + formula(static_cast<int>(choice.right.low));
  } else {
    a.accepted = "любое число от " + whole_number(choice.right.low) + " до " + whole_number(choice.right.high) + ": ";
    for (int n = static_cast<int>(choice.right.low); n <= static_cast<int>(choice.right.high); ++n) {
      if (n > static_cast<int>(choice.right.low)) a.accepted += " или ";
      a.accepted += formula(n);
    }
  }
  return a;
}

// Both tasks that ask for a formula number share this text. The beep range shrinks to one number
// when its ends are equal, and the attempt limit appears twice: as the count and as the failure
// that ends the task.
std::string formula_rule(const FormulaChoice& choice) {
  std::string beeps = whole_number(choice.beeps.low);
  if (choice.beeps.high != choice.beeps.low) beeps += " - " + whole_number(choice.beeps.high);
  return "Номер формулы: попыток " + std::to_string(choice.attempts) + "; неверный ответ стирается (ответ " + beeps +
         " - со звуковым сигналом); после " + std::to_string(choice.attempts) +
         "-й неверной попытки - сообщение о неудаче и раздел с первой страницы.";
}

// Answers go in as the formula number, then the parameters in table order. The walk is handed them
// in this order, so it must match the order in which the course asks.
KeyTask gas_constant_task() {
  KeyTask task{"Задание 1. " + course_words(kGasConstantQuestion.text), {}, {}};
  task.rules.push_back(formula_rule(kGasConstantChoice));
  std::string sum;
  for (const Parameter& p : kParameters) {
    if (!sum.empty()) sum += " + ";
    // A factor of 1 is left out, so factors 1 and 2 on prompts A and B read "A + 2·B".
    if (p.factor != 1) sum += std::to_string(p.factor) + "·";
    sum += course_words(p.prompt, "=");
  }
  task.rules.push_back("Параметры проверяются вместе, по сумме " + sum + " = " + whole_number(kWeightedSumTarget) +
                       " (в одинарной точности): верен любой набор с этой суммой. Попыток " +
                       std::to_string(kParameterAttempts) +
                       "; неверный набор - звуковой сигнал и ввод заново; после последней - сообщение о неудаче и "
                       "раздел с первой страницы.");
  task.answers.push_back(formula_answer(kGasConstantChoice));
  for (const Parameter& p : kParameters) {
    // The normal value is typed just as the table spells it, with no conversion through a number.
    task.answers.push_back({p.answer, course_words(p.prompt, "="), std::string(p.normal), "при нормальных условиях"});
  }
  return task;
}

KeyTask specific_constant_task() {
  KeyTask task{"Задание 2. Удельная газовая постоянная R = 8.314 / mм", {}, {}};
  task.rules.emplace_back(
      "Молярная масса в кг/моль; верна, если 1000·mм в одинарной точности лежит в пределах вопроса. Попыток не "
      "ограничено: неверный ответ стирается и спрашивается снова. После верного ответа курс показывает R.");
  for (const MolarMassQuestion& q : kMolarMassQuestions) {
    // The limits are in thousandths of a kg/mol, so a low limit of 32 is typed as "0.032". The
    // cast keeps only the whole part, so the limits need to be whole numbers.
    KeyAnswer a{q.answer, course_words(q.question), decimal_quotient(static_cast<long>(q.low), 1000), {}};
    // Equal limits leave the accepted text empty, since the typed value already says it all.
    if (q.low != q.high) {
      a.accepted = "любой газ по выбору ученика: mм от " + decimal_quotient(static_cast<long>(q.low), 1000) + " до " +
                   decimal_quotient(static_cast<long>(q.high), 1000) + " кг/моль";
    }
    task.answers.push_back(std::move(a));
  }
  return task;
}

KeyTask cylinder_task() {
  KeyTask task{"Задание 3. " + course_words(kCylinderQuestion.text, ":"), {}, {}};
  task.rules.push_back(formula_rule(kCylinderChoice));
  task.rules.emplace_back(
      "Заданные значения - в единицах формулы (СИ); попыток не ограничено: неверное значение стирается и "
      "спрашивается снова. Затем курс показывает давление при 20 и 70 °C.");
  task.answers.push_back(formula_answer(kCylinderChoice));
  for (const GivenValue& g : kGivenValues) {
    // The expected value is stored multiplied by its factor: 5 with factor 10 is typed as "0.5".
    // The factor must be a power of ten for decimal_quotient to place the point.
    task.answers.push_back(
        {g.answer, course_words(g.prompt, "="), decimal_quotient(static_cast<long>(g.expected), g.factor), {}});
  }
  return task;
}

}  // namespace

// The order here is the order of the task pages: write_key pairs the tasks with them by position.
std::vector<KeyTask> gaslaws_key() { return {gas_constant_task(), specific_constant_task(), cylinder_task()}; }

}  // namespace course::handout
